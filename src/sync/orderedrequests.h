#pragma once

#include "sync/caldavclient.h"

#include <functional>

namespace corvane {

// Runs a list of requests side by side, at most `parallel` under way at once, and hands their answers on
// in the order of the list, whatever order they come back in: what the answers change comes out the same
// every time. No more than `parallel` answers are held at once. Past the first answer taken as failed, no
// request starts and the answers still to come are dropped; `done` comes once, after every request under
// way has ended, so nothing of the run acts after it.
class OrderedRequests {
public:
    // Sends request `index`; its answer goes to the handler given (also at once).
    using Send = std::function<void(int index, CalDavClient::Handler handler)>;
    // Takes the answer of request `index`; false when it failed, which ends the run.
    using Take = std::function<bool(int index, const DavReply &reply)>;
    // Whether every answer was taken.
    using Done = std::function<void(bool complete)>;

    static void run(int count, int parallel, Send send, Take take, Done done);
};

} // namespace corvane
