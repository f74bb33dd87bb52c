#include "sync/orderedrequests.h"

#include <QMap>

#include <algorithm>

#include <memory>

namespace corvane {

namespace {

struct Run {
    int count = 0;
    int parallel = 0;
    OrderedRequests::Send send;
    OrderedRequests::Take take;
    OrderedRequests::Done done;
    int nextToSend = 0;
    int nextToTake = 0;
    int underWay = 0;
    bool failed = false;
    bool ended = false;
    // Answers that came before their turn.
    QMap<int, DavReply> early;
};

void sendMore(const std::shared_ptr<Run> &run);

void answered(const std::shared_ptr<Run> &run, int index, const DavReply &reply) {
    --run->underWay;
    if (!run->failed) {
        run->early.insert(index, reply);
        while (!run->failed && run->early.contains(run->nextToTake)) {
            const int taking = run->nextToTake++;
            run->failed = !run->take(taking, run->early.take(taking));
        }
        if (run->failed)
            run->early.clear();
    }
    sendMore(run);
}

void sendMore(const std::shared_ptr<Run> &run) {
    // A request sent counts against the window until its answer is taken, so answers held back for
    // their turn stay few.
    while (!run->failed && run->nextToSend < run->count &&
           run->nextToSend - run->nextToTake < run->parallel) {
        const int index = run->nextToSend++;
        ++run->underWay;
        run->send(index, [run, index](const DavReply &reply) { answered(run, index, reply); });
    }
    // (A handler called at once runs this again inside the loop above; only one of them ends the run.)
    if (run->underWay == 0 && !run->ended && (run->failed || run->nextToTake == run->count)) {
        run->ended = true;
        run->done(!run->failed);
    }
}

} // namespace

void OrderedRequests::run(int count, int parallel, Send send, Take take, Done done) {
    auto state = std::make_shared<Run>();
    state->count = count;
    state->parallel = std::max(1, parallel);
    state->send = std::move(send);
    state->take = std::move(take);
    state->done = std::move(done);
    sendMore(state);
}

} // namespace corvane
