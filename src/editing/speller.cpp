/*
 * Wraps a Hunspell dictionary, adding a user word list from a file and an ignore list kept for the
 * session, and finds misspelt words in text. The default constructor loads the first folder and
 * name pair whose .aff and .dic files both exist. load then adds each non-blank line of the user
 * dictionary file to Hunspell. When no dictionary is loaded, isCorrect rejects every word and
 * suggestions returns nothing. addToDictionary appends the word to the file through an atomic
 * write, and adds it to the loaded dictionary only if that write succeeds.
 */
#include "editing/speller.h"

#include "store/atomicfile.h"
#include "store/programfolder.h"
#include "store/textcodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <hunspell/hunspell.hxx>

namespace corvane {

namespace {

// Where Debian's dictionary packages put them, American English first.
const char *const dictionaryFolders[] = {"/usr/share/hunspell", "/usr/share/myspell/dicts",
                                         "/usr/share/myspell"};
// The folders form the outer loop, so every name is tried in the first folder before the next
// folder is searched; en_US in the first folder wins.
const char *const dictionaryNames[] = {"en_US", "en_GB", "en_CA", "en_AU"};

// Letters always count. An apostrophe counts only between two letters, so "'quoted'" loses both
// quotes while "don't" stays one word.
bool isWordCharacter(const QString &text, qsizetype i) {
    const QChar c = text.at(i);
    if (c.isLetter())
        return true;
    // An apostrophe inside a word belongs to it ("don't").
    return c == u'\'' && i > 0 && i + 1 < text.size() && text.at(i - 1).isLetter() &&
           text.at(i + 1).isLetter();
}

} // namespace

Speller::Speller() : m_userDictionary(userDictionaryFile()) {
    // Stops at the first complete pair. If none is found, m_hunspell stays empty.
    for (const char *folder : dictionaryFolders)
        for (const char *name : dictionaryNames) {
            const QString base = QStringLiteral("%1/%2").arg(QLatin1String(folder), QLatin1String(name));
            if (QFileInfo::exists(base + ".aff") && QFileInfo::exists(base + ".dic")) {
                load(base + ".aff", base + ".dic");
                return;
            }
        }
}

Speller::Speller(const QString &affFile, const QString &dicFile, const QString &userDictionary)
    : m_userDictionary(userDictionary) {
    if (QFileInfo::exists(affFile) && QFileInfo::exists(dicFile))
        load(affFile, dicFile);
}

Speller::~Speller() = default;

QString Speller::userDictionaryFile() {
    return besideProgram(QStringLiteral("CUSTOM2.DIC"));
}

void Speller::load(const QString &affFile, const QString &dicFile) {
    // Hunspell takes char paths, so the paths are encoded the way the file system expects.
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(affFile).constData(),
                                            QFile::encodeName(dicFile).constData());
    QFile user(m_userDictionary);
    if (!user.open(QIODevice::ReadOnly))
        return;
    // Splits on runs of CR and LF, so files with CRLF and files with LF both work; blank lines
    // become empty strings that the loop skips.
    const QStringList words = decodeText(user.readAll()).split(QRegularExpression(QStringLiteral("[\r\n]+")));
    for (const QString &word : words)
        if (!word.trimmed().isEmpty())
            m_hunspell->add(word.trimmed().toStdString());
}

bool Speller::isCorrect(const QString &word) const {
    if (!m_hunspell)
        return false;
    // The ignore list is checked first, and Hunspell is asked only for words not on it.
    return m_ignored.contains(word) || m_hunspell->spell(word.toStdString());
}

QStringList Speller::suggestions(const QString &word) const {
    QStringList result;
    if (!m_hunspell)
        return result;
    for (const std::string &suggestion : m_hunspell->suggest(word.toStdString())) {
        // The count is checked before each append, so at most ten suggestions come back.
        if (result.size() == 10)
            break;
        result << QString::fromStdString(suggestion);
    }
    return result;
}

void Speller::ignore(const QString &word) {
    m_ignored.insert(word);
}

bool Speller::addToDictionary(const QString &word, QString *error) {
    QByteArray bytes;
    QFile old(m_userDictionary);
    if (old.open(QIODevice::ReadOnly))
        bytes = old.readAll();
    // Makes sure the new word starts on its own line. Example: a file holding "alpha" with no
    // final newline becomes "alpha\r\nbeta\r\n" when "beta" is added.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += "\r\n";
    bytes += word.toUtf8() + "\r\n";
    if (!writeFileAtomically(m_userDictionary, bytes, error,
                             {textLinesKind(QCoreApplication::translate("Speller", "word list"))}))
        return false;
    // The in-memory dictionary learns the word only after the file was written; a failed write
    // changes neither.
    if (m_hunspell)
        m_hunspell->add(word.toStdString());
    return true;
}

std::optional<Speller::Word> Speller::nextMisspelt(const QString &text, int from) const {
    // A negative start is treated as 0.
    qsizetype i = std::max(from, 0);
    while (i < text.size()) {
        // Skips any character that can start neither a word nor a number.
        if (!isWordCharacter(text, i) && !text.at(i).isDigit()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool hasDigit = false;
        // A run of letters, inner apostrophes and digits is taken whole. A digit anywhere in the
        // run exempts it, so "2nd" or "mp3" is never reported.
        while (i < text.size() && (isWordCharacter(text, i) || text.at(i).isDigit())) {
            hasDigit = hasDigit || text.at(i).isDigit();
            ++i;
        }
        const QString word = text.mid(start, i - start);
        if (!hasDigit && !isCorrect(word))
            return Word{int(start), int(i - start)};
    }
    return std::nullopt;
}

} // namespace corvane
