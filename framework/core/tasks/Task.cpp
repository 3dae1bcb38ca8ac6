/*
 * Turns an exception thrown by a ContinueWith continuation into a log line, so that it goes no
 * further.
 */
#include "framework/core/tasks/Task.h"

#include "framework/core/Log.h"

namespace Halvern::Tasks::internal {

void LogContinuationError(const std::exception_ptr& error) noexcept
{
    try {
        // Rethrowing recovers the exception's type; the pointer must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        HALVERN_LOG.ErrorFormat("A task continuation failed: {0}", caught.what());
    } catch (...) {
        HALVERN_LOG.Error("A task continuation failed with an unknown error.");
    }
}

}  // namespace Halvern::Tasks::internal
