// The local socket between copies of the program: any bytes a peer sends are read without harm, within
// the request's bound (nothing past it decides anything), a request is taken only when it is a whole
// known line (an add request only with plain text), and every answer to a sync or an add reads back as
// what it said, within the answer's bound.

#include "fuzzsupport.h"

#include "app/instanceprotocol.h"

using namespace corvane;
using namespace corvane::instanceprotocol;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUp();
    const QByteArray received = fuzz::bytes(data, size);

    const Request request = readRequest(received);
    fuzz::check(readRequest(received.left(maxRequest)) == request,
                "a request is decided by its first bytes within the bound");
    fuzz::check(request != Request::Incomplete || (received.size() < maxRequest && !received.contains('\n')),
                "only a short line without its end waits for more");
    fuzz::check(request != Request::Show || received.startsWith(showRequest), "show is only its own line");
    fuzz::check(request != Request::Sync || received.startsWith(syncRequest), "sync is only its own line");
    if (request == Request::Add) {
        const QString phrase = requestedPhrase(received);
        fuzz::check(addRequest(phrase) == received.left(received.indexOf('\n') + 1),
                    "an add request is its phrase, as sent");
        fuzz::check(!phrase.contains(u'\n'), "a phrase is one line");
    }

    if (const std::optional<QString> outcome = readSyncAnswer(received))
        fuzz::check(received.size() <= maxAnswer && received.endsWith('\n'),
                    "an answer read is one bounded line");

    const QString problem = fuzz::text(data, size);
    const QByteArray answer = syncAnswer(problem);
    fuzz::check(answer.size() <= maxAnswer && answer.count('\n') == 1 && answer.endsWith('\n'),
                "an answer is one line within the bound");
    const std::optional<QString> read = readSyncAnswer(answer);
    fuzz::check(read.has_value(), "an answer reads back");
    fuzz::check(read->isEmpty() == problem.isEmpty(), "a failure never reads back as a sync that worked");

    const QByteArray sent = addRequest(problem);
    if (problem.size() <= quickAddMaxLength)
        fuzz::check(readRequest(sent) == Request::Add && requestedPhrase(sent).size() == problem.size(),
                    "every phrase quick add takes goes whole in one request");
    for (const bool added : {true, false}) {
        const QByteArray line = addAnswer({added, problem});
        fuzz::check(line.size() <= maxAnswer && line.count('\n') == 1 && line.endsWith('\n'),
                    "an add answer is one line within the bound");
        const std::optional<AddOutcome> outcome = readAddAnswer(line);
        fuzz::check(outcome && outcome->added == added, "an add answer reads back as what it said");
    }
    if (const std::optional<AddOutcome> outcome = readAddAnswer(received))
        fuzz::check(received.size() <= maxAnswer && received.endsWith('\n'),
                    "an add answer read is one line");
    return 0;
}
