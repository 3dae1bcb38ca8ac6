#pragma once

#include <string>
#include <vector>

#include "game/cards/hooks/ICrossPromoSquare.h"
#include "game/cards/hooks/ICurrencies.h"
#include "game/cards/hooks/IHud.h"

namespace GameTests {

/// The calls a recording fake has seen, as "Name(argument)".
using CallLog = std::vector<std::string>;

/// The main overlay: records every toggle.
class RecordingHud final : public Game::IHud {
public:
    CallLog calls;

    void ShowMoney(bool on) override { Record("ShowMoney", on); }
    void ShowShopButton(bool on) override { Record("ShowShopButton", on); }
    void ShowBinderButton(bool on) override { Record("ShowBinderButton", on); }
    void ShowAchievementButton(bool on) override { Record("ShowAchievementButton", on); }
    void ShowWheelButton(bool on) override { Record("ShowWheelButton", on); }
    void ShowSettings(bool on) override { Record("ShowSettings", on); }

private:
    void Record(const char* name, bool on) { calls.push_back(std::string(name) + (on ? "(true)" : "(false)")); }
};

/// The soft currency as a double balance: additions and affordability take the ceiling of the amount; amounts below
/// 1000 read as whole numbers, larger ones as thousands with one decimal and "K".
class RecordingCurrencies final : public Game::ICurrencies {
public:
    double money = 0;
    CallLog calls;  ///< `AddMoney` calls.

    double Money() override { return money; }
    void AddMoney(double amount, bool noEvent) override;
    bool CanAfford(double amount) override;
    std::string Format(double value, int decimalPlaces, bool useSymbol) override;
};

/// The cross-promotion square: records what is asked of it.
class RecordingCrossPromoSquare final : public Game::ICrossPromoSquare {
public:
    CallLog calls;

    void HideObject() override { calls.emplace_back("HideObject"); }
    void ShowObject() override { calls.emplace_back("ShowObject"); }
    void ShowAd() override { calls.emplace_back("ShowAd"); }
};

}  // namespace GameTests
