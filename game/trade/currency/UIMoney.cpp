/*
 * Shows the money balance in the text widgets under its object and animates gains. `Start`
 * collects the widgets and takes over the current balance, so nothing counts up at first. `Update`
 * then moves the shown amount and calls `Refresh` only when it differs from the amount last
 * written.
 */
#include "game/trade/currency/UIMoney.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeshLabel.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Currency.h"
#include "game/trade/currency/Money.h"

namespace Game {

namespace {
constexpr int kDecimals = 1;
}  // namespace

void UIMoney::Start()
{
    text.clear();
    for (Engine::Text* label : gameObject().GetComponentsInChildren<Engine::Text>(true))
        text.emplace_back(*label);
    textMesh.clear();
    for (Engine::TextMeshLabel* label : gameObject().GetComponentsInChildren<Engine::TextMeshLabel>(true))
        textMesh.emplace_back(*label);
    displayMoney = Currencies::money().amount();
    Refresh();
}

void UIMoney::Update()
{
    const double balance = Currencies::money().amount();
    if (displayMoney < balance) {
        // With 100 still to go and a frame of 0.02 s, this adds 100 * 0.02 * 5 = 10. A frame
        // longer than 0.2 s would overshoot, hence the clamp below.
        displayMoney += (balance - displayMoney) * Engine::Time::deltaTime() * kCatchUpPerSecond;
        if (displayMoney > balance) displayMoney = balance;
    } else if (displayMoney > balance) {
        displayMoney = balance;
    }
    if (displayMoney != lastDisplayMoney) Refresh();
}

void UIMoney::Refresh()
{
    const std::string shown = Currency::Format(displayMoney, kDecimals, false);
    for (const Engine::Ref<Engine::Text>& label : text) {
        // A label whose reference no longer resolves is skipped.
        if (Engine::Text* alive = label.Get()) {
            alive->text = shown;
            alive->SetDirty();
        }
    }
    for (const Engine::Ref<Engine::TextMeshLabel>& label : textMesh) {
        if (Engine::TextMeshLabel* alive = label.Get()) {
            alive->text = shown;
            alive->SetDirty();
        }
    }
    lastDisplayMoney = displayMoney;
}

}  // namespace Game
