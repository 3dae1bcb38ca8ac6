#pragma once

#include <atomic>
#include <memory>

namespace Engine {

namespace internal {
/// What an event keeps per handler; a connection watches it. The flag is atomic: a connection may be dropped on a
/// worker thread while the main thread raises.
struct SlotState {
    std::atomic<bool> connected{true};
};
}  // namespace internal

/// Token for one handler added to an `Event`. Copyable; `Disconnect` on any copy removes the handler.
/// A default-constructed connection is connected to nothing.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<internal::SlotState> slot) : slot(std::move(slot)) {}

    /// Remove the handler from its event; nothing when already removed or when the event is gone.
    void Disconnect()
    {
        if (auto state = slot.lock()) state->connected.store(false);
        slot.reset();
    }
    /// Return whether the handler is still connected.
    [[nodiscard]] bool IsConnected() const
    {
        auto state = slot.lock();
        return state && state->connected.load();
    }
    /// Return whether both tokens name the same handler.
    [[nodiscard]] bool operator==(const Connection& other) const
    {
        return !slot.owner_before(other.slot) && !other.slot.owner_before(slot);
    }

private:
    std::weak_ptr<internal::SlotState> slot;
};

/// Connection that disconnects itself when it goes out of scope: hold one for a subscription whose subscriber
/// is not an engine object (an engine object binds with `Event::Connect(owner, fn)` instead).
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : connection(std::move(connection)) {}  // NOLINT: implicit on purpose
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept : connection(std::move(other.connection))
    {
        other.connection = Connection();
    }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept
    {
        if (this != &other) {
            connection.Disconnect();
            connection = std::move(other.connection);
            other.connection = Connection();
        }
        return *this;
    }
    ~ScopedConnection() { connection.Disconnect(); }

    /// Disconnect now.
    void Disconnect() { connection.Disconnect(); }
    /// Return whether the handler is still connected.
    [[nodiscard]] bool IsConnected() const { return connection.IsConnected(); }
    /// Give up ownership without disconnecting.
    Connection Release()
    {
        Connection released = std::move(connection);
        connection = Connection();
        return released;
    }

private:
    Connection connection;
};

}  // namespace Engine
