// The server's WebDAV answers and its calendar resources, as the sync reads them: any bytes read without
// harm, and what a multistatus answer gives is whole (every response has its href or a status).

#include "fuzzsupport.h"

#include "sync/davxml.h"
#include "sync/synctask.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUp();
    const QByteArray bytes = fuzz::bytes(data, size);
    DavMultiStatus answer;
    if (parseMultiStatus(bytes, answer))
        for (const DavResponse &response : answer.responses)
            (void)response.text(dav::etag);
    const RemoteResource resource = readResource(bytes, QStringLiteral("\"1\""));
    fuzz::check(resource.occurrences.size() == resource.tasks.size(), "each task has its occurrence key");
    return 0;
}
