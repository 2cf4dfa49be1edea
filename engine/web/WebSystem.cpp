/*
 * Drives the open requests on each update and aborts them at shutdown.
 */
#include "engine/web/WebSystem.h"

#include "engine/web/WebRequest.h"

namespace engine {

void WebSystem::onUpdate(float) {
    WebRequests::poll();
}

void WebSystem::onShutdown() {
    WebRequests::abortAll();
}

}  // namespace engine
