// The addresses a server names (hrefs of a listing or a discovery answer, redirects), as the sync checks
// them: whatever is let through stays on the calendar's origin and inside the calendar, and no address
// with a user name or password in it comes out.

#include "fuzzsupport.h"

#include "sync/davaddress.h"

#include <QStringList>

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUp();
    // A calendar, an href and a redirect's target, one a line.
    const QStringList lines = fuzz::text(data, size).split(u'\n');
    const QUrl calendar(lines.value(0));
    const QString href = lines.value(1);
    const QUrl target = calendar.resolved(QUrl(lines.value(2)));

    if (const std::optional<QUrl> member = memberAddress(calendar, href)) {
        fuzz::check(sameOrigin(*member, calendar), "a member is on the calendar's origin");
        fuzz::check(member->userInfo().isEmpty(), "a member has no credentials in it");
        QString folder = calendar.path(QUrl::FullyDecoded);
        if (!folder.endsWith(u'/'))
            folder += u'/';
        const QString path = member->path(QUrl::FullyDecoded);
        fuzz::check(path.startsWith(folder) && path.size() > folder.size(),
                    "a member is inside the calendar");
        fuzz::check(!path.mid(folder.size()).split(u'/').contains(QStringLiteral("..")),
                    "a member has no \"..\" segment of its own");
    }
    if (const std::optional<QUrl> address = addressOnOrigin(calendar, href))
        fuzz::check(sameOrigin(*address, calendar) && address->userInfo().isEmpty(),
                    "an address of a discovery answer stays on the origin");
    if (redirectRefusal(calendar, target).isEmpty())
        fuzz::check(sameOrigin(calendar, target), "a redirect is followed only within the origin");
    return 0;
}
