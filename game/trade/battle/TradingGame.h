#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/hooks/HookRef.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/trade/battle/IBattleOverlay.h"
#include "game/trade/battle/ITradeTableView.h"
#include "game/trade/tutorial/FTUEManager.h"

namespace Game {

class CardInstanceData;
class CardMetaData;

// The trade battle
// ================
//
// `TradingGame` runs the trade table of the trade scene: the player's hand is the pack just opened (less the cards
// new this round, which stay out of the trade and count towards the haul), the opponent's is rolled like a pack.
// Both sides lay cards on the table, ask for more and accept; when both accepted the same table (or the trade is
// skipped) the battle is won: the player keeps the rest of the hand, receives the opponent's offered cards and the
// win screen shows the haul. The opponent decides by the trade index E / (E + P) (E what the player would receive,
// P what he gives) against its generosity; the harder opponent grows displeased when asked for more while already
// giving much, and its last displeasure stage ends the trade as a skip. A new player's first trade is a script.
//
// States: set-up, then `PLAYER_TURN` and `ENEMY_TURN` in turn, until the win. The rules are a state machine on the
// real-time scheduler (`CInvoker`) and on the table's glides; they draw and read nothing themselves, but drive the
// table (`ITradeTableView`) and the screens (`IBattleOverlay`).
//
// Every delayed step and every glide completion is guarded: it runs only while its battle object lives, is the
// current battle of this epoch (each start and each win begins a new one) and is active. The player's actions are
// refused once the battle is won, so a skip, an accept or a last-stage displeasure that comes late finds nothing
// to do: one battle has exactly one win. Main thread.

/// The trade-table battle: its rules, its opponent and its state. One battle per load of the trade scene.
class TradingGame final : public Engine::Behaviour {
public:
    /// Whose turn it is.
    enum class GameState { PLAYER_TURN = 0, ENEMY_TURN = 1 };
    /// What a side did last.
    enum class TradeState { INIT = 0, REQUESTED_MORE = 1, ACCEPTED = 2, REJECTED = 3 /*never set*/ };

    /// What the opponent does when it reacts to the table.
    enum class Reaction {
        TAKE_TURN = 0,                ///< Its turn: it offers a card (or shows that it has none left).
        ASK_FOR_MORE = 1,             ///< It asks the player for more.
        ASK_FOR_MORE_DISPLEASED = 2,  ///< The harder opponent asks back and its displeasure rises one stage.
        ACCEPT = 3,                   ///< It accepts the table.
    };

    /// What the opponent's reaction looks at.
    struct ReactionInput {
        bool acceptOfferStage = false;  ///< The first-trade script stands at `ACCEPT_OFFER`.
        bool harder = false;            ///< The harder rules (`useHarderAI`).
        bool playerRequestedMore = false;
        bool enemyHasTableCards = false;
        bool playerHasHandCards = false;
        bool hasIndex = false;      ///< The two offers are worth something together (E + P is not 0).
        float tradeScoreIndex = 0;  ///< E / (E + P), read only with `hasIndex`.
        float enemyGenerosity = 0.6f;
    };

    /// Index above which the harder opponent, asked for more, asks back instead of giving.
    static constexpr float kDispleasureIndex = 0.8f;
    /// Lower end of the generosity roll.
    static constexpr float kMinGenerosity = 0.6f;
    /// Upper end of the generosity roll, whatever `maxGenerosity` says.
    static constexpr float kMaxGenerosity = 1.0f;
    /// Most opponent hands the first-trade script rolls before it keeps the best.
    static constexpr int kMaxTutorialRolls = 50;
    /// Number of saved battle cards that form the hand when the recent pack is empty.
    static constexpr int kBattleHandSize = 5;
    /// Scale of an opponent table card, of unit size.
    static constexpr float kEnemyCardScale = 0.6f;
    /// Depth of the card camera during the battle and after the win.
    static constexpr float kBattleCameraDepth = 0.5f;
    static constexpr float kWonCameraDepth = 2.0f;
    /// Seconds of real time: the intro of the first trade, the opponent's reaction (simple and in the script), a
    /// new turn after an offer, the late effects of an offered card, a hand's way back and the no-cards notice.
    static constexpr double kIntroSeconds = 3.0;
    static constexpr double kReactionSeconds = 0.2;
    static constexpr double kTutorialReactionSeconds = 2.0;
    static constexpr double kTurnAfterOfferSeconds = 0.25;
    static constexpr double kCardEffectSeconds = 0.25;
    static constexpr double kHandBackDelaySeconds = 0.2;
    static constexpr double kNoCardsLeftSeconds = 2.0;
    /// Seconds of real time from the last displeasure stage to the skip.
    static constexpr double kDispleasureSkipSeconds = 2.5;
    /// Seconds of real time from the end of a glide to the move it announces (request; accept, clear, ask).
    static constexpr double kRequestSeconds = 0.085;
    static constexpr double kMoveSeconds = 0.65;
    /// Seconds of game time of the glides: the player's request, the other moves, a hand's return to rest.
    static constexpr float kRequestGlideSeconds = 0.24f;
    static constexpr float kMoveGlideSeconds = 0.3f;
    static constexpr float kReturnGlideSeconds = 0.5f;

    /// The log line of card-set mode when a needed card leaves the hand.
    static constexpr const char* kRemovedCardLog = "removed card from player";

    // ---- Scene wiring -------------------------------------------------------------------------------------------

    HookRef<ITradeTableView> table;   ///< The table; none: the rules run without drawing anything.
    HookRef<IBattleOverlay> overlay;  ///< The screens; none: the rules run without them.

    // ---- Battle state -------------------------------------------------------------------------------------------

    int totalCardCount = 0;                                                 ///< Size of the hand at the start.
    std::vector<CardDatabase::Cards> playerCards;                           ///< The player's hand, off the table.
    std::vector<CardDatabase::Cards> enemyCards;                            ///< The opponent's hand.
    std::vector<CardDatabase::Cards> playerOfferedCards;                    ///< The player's cards on the table.
    std::vector<CardDatabase::Cards> enemyOfferedCards;                     ///< The opponent's cards on the table.
    std::vector<Engine::Ref<Engine::GameObject>> playerOfferedCardObjects;  ///< Views of the player's table cards.
    std::vector<Engine::Ref<Engine::GameObject>> enemyOfferedCardObjects;   ///< Views of the opponent's table cards.
    std::vector<CardDatabase::Cards> unusedCards;  ///< Kept out of the trade; they return to the player at the end.
    float enemyGenerosity = 0;                     ///< The opponent's limit for the trade index, rolled per battle.
    float tradeScoreIndex = 0;                     ///< E / (E + P); NaN while both offers are worth nothing.
    double haul = 0;                               ///< Value credited before the end: the kept cards, plain.
    bool useHarderAI = false;                      ///< The harder reaction rules.
    bool useRealisticAI = false;                   ///< Read from remote configuration; no rule consults it.
    TradeState playerTradeState = TradeState::INIT;
    TradeState enemyTradeState = TradeState::INIT;
    GameState gameState = GameState::PLAYER_TURN;

    /// The running battle, published when its object is created.
    static inline Engine::InstanceSlot<TradingGame> instance;
    /// Return whether a battle runs: true from its start until it is won (the table's input works only then).
    /// Static for the engine run; written by the battle.
    [[nodiscard]] static bool& isActive();

    // ---- The player's actions -----------------------------------------------------------------------------------

    /// Put the hand card whose instance is that of the view `cardObject` (a `Card`) on the table; the table's
    /// dragged card calls it on release past the play line. Refused (logged) unless the battle is active and it
    /// is the player's turn, or when the view's instance is not in the hand.
    void PlayCard(Engine::GameObject& cardObject, const std::shared_ptr<CardMetaData>& card);
    /// Ask the opponent for one more card (the Request button). Refused unless active, the player's turn and, in
    /// the first trade, the script stands at `REQUEST_CARD`.
    void PlayerRequestMore();
    /// Accept the table (the Accept button). Refused unless active, the player's turn and, in the first trade, the
    /// script stands at `ACCEPT_OFFER`.
    void PlayerAcceptTrade();
    /// Take both offers back; the opponent offers anew (the Clear button). Refused unless active and the player's
    /// turn, and always in the first trade.
    void PlayerClearCards();
    /// End the trade at once with nothing exchanged (the overlay's skip button, the last displeasure stage).
    /// Refused unless active.
    void SkipTrade();
    /// The opponent's clear: both offers go back and the player moves next. No rule calls it. Refused unless active.
    void EnemyClearCards();
    /// Glide the player's hand model back to rest.
    void PlayerHandReturn();
    /// Glide the opponent's hand model back to rest.
    void EnemyHandReturn();

    // ---- Rules --------------------------------------------------------------------------------------------------

    /// Return whether the card is one of the player's battle cards: one of the five saved battle cards of highest
    /// power with its name, first-edition flag, shiny flag and power (`BattleCards::IsBattleCard`).
    [[nodiscard]] static bool IsBattleCard(const CardMetaData& card, const CardInstanceData& instance);
    /// Register the battle-card rule as the cards' `UpwardHook<IBattleCards>` (the card viewer asks it), with or
    /// without a battle in the scene.
    static void RegisterBattleCardsHook();

    /// Return what the opponent does (all comparisons strictly greater, in float). The first trade at
    /// `ACCEPT_OFFER` accepts. Simple rules: after a request, or with nothing of its own on the table, its turn;
    /// else above its generosity, and with cards in the player's hand, it asks for more; else it accepts. Harder
    /// rules: without a request and with its cards on the table, the last two simple rules; else above 0.8 it asks
    /// back displeased (it accepts when the player's hand is empty), else its turn. No index: no test holds.
    [[nodiscard]] static Reaction Decide(const ReactionInput& input);
    /// Return the lower end r of the opponent's unowned-card count for a hand of `handSize`: handSize x -0.25,
    /// rounded to the nearest integer with halves to even.
    [[nodiscard]] static int UnownedCountFloor(int handSize);
    /// Draw the opponent's unowned-card count: an integer uniform in [r, handSize), a negative one counting as 0.
    [[nodiscard]] static int RollUnownedCount(int handSize);
    /// Draw the opponent's generosity: a float uniform in [0.6, m], m being `maxGenerosity` clamped to [0.6, 1].
    [[nodiscard]] static float RollGenerosity(float maxGenerosity);

protected:
    /// Publish the instance, read the opponent's rule switches and listen to the card zoom.
    void Awake() override;
    /// Hide the loading overlay, then start the battle.
    void Start() override;
    /// End the battle's activity: its pending steps find it gone.
    void OnDestroy() override;

private:
    using Side = ITradeTableView::Side;
    using HandPose = ITradeTableView::HandPose;
    /// A step of the battle, run on the battle it was scheduled for.
    using Step = std::function<void(TradingGame&)>;

    // Return `fn` guarded: it runs only while `battle` lives, is the current battle, still in `epoch`, and active.
    [[nodiscard]] static std::function<void()> whileActive(Engine::Ref<TradingGame> battle, int epoch, Step fn);
    // Run `fn` on this battle after `seconds` of real time, guarded.
    void Later(double seconds, Step fn);
    // Glide a hand model; `then` (may be empty) runs guarded at the glide's end.
    void Glide(Side side, HandPose pose, float seconds, bool fromRest, Step then);
    // A move of a side's hand: glide to `pose`, then "Slam" with `sound`; `kMoveSeconds` later the button trigger
    // (with a light haptic for the player) and `then`.
    void Move(Side side, HandPose pose, bool fromRest, SoundManager::SoundEventType sound, const char* trigger,
              Step then);

    // Take a press of a player's button: refused (false) unless active, the player's turn and, in the first trade,
    // the script stands at `scriptStage` (none: never); else the opponent's turn begins with the click.
    [[nodiscard]] bool TakePress(std::optional<FTUEManager::FTUEStage> scriptStage);

    // Set-up: the rolls, the hands and the first move.
    void StartBattle();
    // The hand: the recent pack less the kept cards (or the strongest battle cards), by value.
    [[nodiscard]] std::vector<CardDatabase::Cards> DealPlayerHand(CardDatabase& database);
    // The opponent's hand, rolled like a pack; the first trade re-rolls for a hand that can match the player's.
    void DealEnemyHand();

    void PlayerTurn();
    void EnemyReact();
    void EnemyDecide();
    void EnemyTurn();
    void EnemyOffer();
    void EnemyAskForMore();
    void EnemyAccept();
    // Both offers go back to their hands.
    void ReturnOffers();
    // The skip without its click: offers back, then the win.
    void EndAsSkip();
    // The win: the exchange, the saves and the win screen. Nothing unless active.
    void Win();

    void UpdateTradeIndex();
    void SetDraggable(bool on);
    void ShowEnemyBacks();
    void OnZoom(bool zoomed);

    int epoch = 0;               // a new one at each start and each win
    bool hasTradeIndex = false;  // E + P is not 0, so `tradeScoreIndex` is a number
};

}  // namespace Game
