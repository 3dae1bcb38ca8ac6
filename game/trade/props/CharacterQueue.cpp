/*
 * Fills a line of characters and walks its front one along a path. `SpawnCharacters` appends to
 * `queue` and places each entry by its index; the two move methods take the last entry and hand it
 * to the `Walk` routine, which advances it frame by frame and then runs the callback. `Walk`
 * reports its progress through the shared `isMoving` flag.
 */
#include "game/trade/props/CharacterQueue.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/foundation/utility/IListExtensions.h"
#include "game/trade/props/CharacterDatabase.h"

namespace Game {

namespace {

// A copy of a random character template under `parent`, or null (logged) when there is none to copy.
CasualCharacter* SpawnFromDatabase(Engine::Transform& parent)
{
    CharacterDatabase* database = CharacterDatabase::instance.Get();
    if (database == nullptr || database->characters.empty()) {
        Engine::Debug::LogWarning("CharacterQueue: no character templates; nobody joins the queue.");
        return nullptr;
    }
    const std::shared_ptr<Engine::Template>& source = IListExtensions::RandomItem(database->characters);
    // A null entry among the templates ends the spawning without a warning.
    if (!source) return nullptr;
    Engine::GameObject& copy = Engine::Instantiate(*source, &parent);
    CasualCharacter* character = copy.GetComponent<CasualCharacter>();
    // A template without a `CasualCharacter` still works, as the copy is given one.
    return character != nullptr ? character : &copy.AddComponent<CasualCharacter>();
}

}  // namespace

void CharacterQueue::SpawnCharacters(int number, const SpawnOperation& spawn)
{
    for (int i = 0; i < number; ++i) {
        CasualCharacter* character = spawn ? spawn() : SpawnFromDatabase(transform());
        // The first failure ends the whole batch; characters already added stay.
        if (character == nullptr) return;
        queue.emplace_back(*character);
        // The new entry has index size - 1: with a spacing of 1 the third character stands at
        // distance 2.
        Place(*character, queueSpacing * static_cast<float>(queue.size() - 1));
    }
}

void CharacterQueue::MoveFrontCharacterToEnd(std::function<void()> callback)
{
    CasualCharacter* front = nextCharacter();
    if (front == nullptr) {
        Engine::Debug::LogWarning("CharacterQueue: the queue is empty; nobody walks to its end.", this);
        return;
    }
    // The same formula as in `SpawnCharacters`, so the walk begins where the character stands. It
    // stays in `queue`, and `nextCharacter` goes on returning it.
    const float from = queueSpacing * static_cast<float>(queue.size() - 1);
    StartRoutine(Walk(Engine::Ref<CharacterQueue>(*this), *front, path, from, std::move(callback)));
}

void CharacterQueue::MoveFrontCharacterToExit(const std::string& exitID, std::function<void()> callback)
{
    const auto exit = std::find_if(exits.begin(), exits.end(), [&exitID](const Exit& e) { return e.id == exitID; });
    if (exit == exits.end()) {
        Engine::Debug::LogWarning("CharacterQueue: no exit \"" + exitID + "\"; the queue stays as it is.", this);
        return;
    }
    CasualCharacter* front = nextCharacter();
    if (front == nullptr) {
        Engine::Debug::LogWarning("CharacterQueue: the queue is empty; nobody leaves by \"" + exitID + "\".", this);
        return;
    }
    // Removed before the walk begins, so `nextCharacter` and `numInQueue` already describe the
    // rest while this one is leaving.
    queue.pop_back();
    StartRoutine(Walk(Engine::Ref<CharacterQueue>(*this), *front, exit->path, 0, std::move(callback)));
}

CasualCharacter* CharacterQueue::nextCharacter() const
{
    return queue.empty() ? nullptr : queue.back().Get();
}

int CharacterQueue::numInQueue() const
{
    return static_cast<int>(queue.size());
}

void CharacterQueue::Place(CasualCharacter& character, float distance) const
{
    if (VectorPath* line = path.Get()) character.transform().SetPosition(line->GetPosition(distance));
}

Engine::Routine CharacterQueue::Walk(Engine::Ref<CharacterQueue> owner, Engine::Ref<CasualCharacter> character,
                                     Engine::Ref<VectorPath> along, float distance, std::function<void()> callback)
{
    if (CharacterQueue* queue = owner.Get()) queue->isMoving = true;
    while (true) {
        CharacterQueue* queue = owner.Get();
        VectorPath* walked = along.Get();
        // If the queue is gone, the walk ends without running the callback.
        if (queue == nullptr) co_return;
        // A missing path counts as walked to its end, so the callback still runs and its caller is
        // not left waiting.
        if (walked == nullptr || distance >= walked->totalLength()) {
            // Cleared before the callback, so that a walk started by the callback can set it
            // again.
            queue->isMoving = false;
            if (callback) callback();
            co_return;
        }
        distance += Engine::Time::deltaTimeF() * queue->moveSpeed;
        // If the character is gone, the distance still grows and the callback comes at the usual
        // time.
        if (CasualCharacter* walker = character.Get()) {
            const VectorPath::Placement placement = walked->GetPositionAndDirection(distance);
            Engine::Transform& body = walker->transform();
            body.SetPosition(placement.position);
            // A zero direction gives nothing to look at, so the character keeps its facing.
            if (placement.direction.sqrMagnitude() > 0) body.LookAt(placement.position + placement.direction);
        }
        co_await Engine::EndOfFrame{};
    }
}

}  // namespace Game
