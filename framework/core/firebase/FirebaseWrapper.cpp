/*
 * Shares one analytics client through a slot keyed by the interface type; the text passed to the
 * getter becomes the error's message.
 */
#include "framework/core/firebase/FirebaseWrapper.h"

#include <utility>

#include "framework/core/firebase/internal/ClientSlot.h"

namespace Halvern::Firebase {

std::shared_ptr<IFirebase> FirebaseWrapper::Firebase()
{
    return internal::ClientSlot<IFirebase>::Get("No Firebase implementation found.");
}

void FirebaseWrapper::SetFirebase(std::shared_ptr<IFirebase> client)
{
    internal::ClientSlot<IFirebase>::Set(std::move(client));
}

}  // namespace Halvern::Firebase
