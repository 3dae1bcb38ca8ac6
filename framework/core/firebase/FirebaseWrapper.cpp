#include "framework/core/firebase/FirebaseWrapper.h"

#include <utility>

#include "framework/core/firebase/internal/ClientSlot.h"

namespace Halvern::Firebase {

std::shared_ptr<IFirebase> FirebaseWrapper::Firebase()
{
    return Internal::ClientSlot<IFirebase>::Get("No Firebase implementation found.");
}

void FirebaseWrapper::SetFirebase(std::shared_ptr<IFirebase> client)
{
    Internal::ClientSlot<IFirebase>::Set(std::move(client));
}

}  // namespace Halvern::Firebase
