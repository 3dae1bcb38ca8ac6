#include "app/VipOfferUi.h"

namespace App {

void AddVipOffer() {}

}  // namespace App
