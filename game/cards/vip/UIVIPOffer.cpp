#include "game/cards/vip/UIVIPOffer.h"

namespace Game {

void UIVIPOffer::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = *this;
}

void UIVIPOffer::Show()
{
    const CardDatabase::RolledCard vip = CardDatabase::GetVIPCard();
    if (!vip.cardMetaData) return;
    rolledCard = {vip.cardMetaData, vip.cardInstanceData, false};
    isClaimed = false;
    isBound = false;
    UIBaseScreen::Show();
}

void UIVIPOffer::Hide()
{
    UIBaseScreen::Hide();
}

void UIVIPOffer::OnClickGetCard() {}

void UIVIPOffer::OnClickLoseit()
{
    Hide();
}

void UIVIPOffer::ClaimCard(bool /*isSilent*/)
{
    if (isClaimed) return;
    isClaimed = true;
    Hide();
}

void UIVIPOffer::GetRv() {}

void UIVIPOffer::OnShowAnimationFinished()
{
    UIBaseScreen::OnShowAnimationFinished();
}

void UIVIPOffer::OnHideAnimationFinished()
{
    UIBaseScreen::OnHideAnimationFinished();
}

void UIVIPOffer::Update() {}

}  // namespace Game
