#pragma once

namespace Game {

struct CardContent;

/// Adds the singletons of the cards and collection to the persistent game scene, inside its scene builder (after
/// the `RemoteParameterManager`): "CardDatabase", "GameBalance", "LevelProgressionManager" and "CardGameManager",
/// each on an object of that name, in this order, so the levels skip ahead before the card game counts the owned
/// cards of the current set. It also gives the database the face palette, tells the sleeve store how to read a design's
/// unique id, and tells the card zoom how to read the card view on a tapped object.
class CardSceneBuilder {
public:
    CardSceneBuilder() = delete;

    /// Load the authored content, log each fault the validator finds as one error line ("Card content: " and the
    /// fault), and add the singletons with it. The game goes on with faulty content; the logic's own checks keep
    /// it from reading outside its lists.
    static void AddManagers();
    /// Add the singletons with `content`, unchecked.
    static void AddManagers(const CardContent& content);
};

}  // namespace Game
