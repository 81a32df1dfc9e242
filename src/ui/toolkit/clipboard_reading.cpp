/*
 * Reads what the clipboard holds and which files a drop names. On X, when another program owns the
 * clipboard, a detached thread reads it, and a 10 ms timer on the window's thread checks a shared
 * slot until the reading is done. A property on the context marks that reading as under way. The
 * property is set when the thread starts and cleared just before `use` runs, so
 * Read_Clipboard_Then refuses a second reading in between. Elsewhere, and for this program's own
 * clipboard, Through_Qt reads synchronously. A drop needs a uri-list; one from another X program
 * is read from XdndSelection in one bounded call, and any other drop is read from Qt's URLs.
 */
#include "ui/toolkit/clipboard_reading.h"

#ifdef PIXMOOR_HAVE_XCB
#include "ui/toolkit/x_selection.h"
#endif

#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace pixmoor::ui {

namespace {

const QString Png_Type = QStringLiteral("image/png");
const QString Uri_List_Type = QStringLiteral("text/uri-list");
// Name of the dynamic property on the context that marks a reading as under way.
const char* const Reading_Under_Way = "pixmoor_clipboard_reading";

// Stored PNG bytes win; an offered but empty PNG falls through to Qt's decoded image, then to
// text, and with neither the kind stays Nothing.
Clipboard_Content Through_Qt() {
    Clipboard_Content content;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime) return content;
    if (mime->hasFormat(Png_Type)) {
        content.Png = mime->data(Png_Type);
        if (!content.Png.isEmpty()) {
            content.What = Clipboard_Content::Kind::Picture;
            return content;
        }
    }
    if (mime->hasImage()) {
        content.Image = qvariant_cast<QImage>(mime->imageData());
        content.What = Clipboard_Content::Kind::Picture;
    } else if (mime->hasText()) {
        content.Text = mime->text();
        content.What = Clipboard_Content::Kind::Text;
    }
    return content;
}

#ifdef PIXMOOR_HAVE_XCB

// A second is long for an owner on this machine, yet short enough that the
// window never seems to hang.
constexpr std::chrono::milliseconds Answer_Limit{1000};

// Compares the name of Qt's platform plugin, so only the xcb platform takes the X paths.
bool On_X() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

bool Offers(const std::vector<std::string>& offered, const std::string& type) {
    return std::find(offered.begin(), offered.end(), type) != offered.end();
}

const char* const Text_Types[] = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain",
                                  "STRING"};

// A PNG as stored first; else another picture Qt reads; else text.
std::string Clipboard_Type(const std::vector<std::string>& offered,
                           const std::vector<std::string>& readable) {
    // The owner's order decides among pictures but not PNG: offered {"text/plain", "image/bmp",
    // "image/png"} gives "image/png". If PNG is absent and QImageReader reads bmp, the same offer
    // gives "image/bmp".
    if (Offers(offered, Png_Type.toStdString())) return Png_Type.toStdString();
    for (const std::string& type : offered)
        if (type.rfind("image/", 0) == 0 && Offers(readable, type)) return type;
    // Text types are tried in the order of Text_Types, not in the order offered.
    for (const char* type : Text_Types)
        if (Offers(offered, type)) return type;
    return {};
}

Clipboard_Content Content_Of(const Selection_Reading& reading) {
    Clipboard_Content content;
    switch (reading.Result) {
    case Selection_Reading::Outcome::Nothing:
        return content;
    case Selection_Reading::Outcome::No_Answer:
        content.What = Clipboard_Content::Kind::No_Answer;
        return content;
    case Selection_Reading::Outcome::Too_Large:
        content.What = Clipboard_Content::Kind::Too_Large;
        return content;
    case Selection_Reading::Outcome::Delivered:
        break;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(reading.Bytes.data()),
                           static_cast<qsizetype>(reading.Bytes.size()));
    if (reading.Type == Png_Type.toStdString()) {
        content.Png = bytes;
        content.What = Clipboard_Content::Kind::Picture;
    } else if (reading.Type.rfind("image/", 0) == 0) {
        content.Image = QImage::fromData(bytes);
        content.What = Clipboard_Content::Kind::Picture;
    } else {
        // STRING is Latin-1 text; every other text type is decoded as UTF-8.
        content.Text =
            reading.Type == "STRING" ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
        content.What = Clipboard_Content::Kind::Text;
    }
    return content;
}

// What the reading thread hands back; the thread may outlive the window.
struct Reading_Slot {
    // Guards Done and Reading between the reading thread and the timer's slot.
    std::mutex Lock;
    // Set only after Reading is filled, both under Lock, so a true Done means a complete Reading.
    bool Done = false;
    Selection_Reading Reading;
};

// How often the timer checks whether the thread has finished.
constexpr int Look_Every_Ms = 10;

void Read_On_Thread(QObject* context, std::function<void(const Clipboard_Content&)> use) {
    // Gathered here on the window's thread and moved into the thread, which then uses only its own
    // copy and the slot.
    std::vector<std::string> readable;
    for (const QByteArray& type : QImageReader::supportedMimeTypes())
        readable.push_back(type.toStdString());
    // Shared by the thread and the timer's slot, so the slot lives until the later of the two lets
    // go.
    auto slot = std::make_shared<Reading_Slot>();
    std::thread([slot, readable = std::move(readable)] {
        Selection_Reading reading = Read_X_Selection(
            "CLIPBOARD",
            [&](const std::vector<std::string>& offered) {
                return Clipboard_Type(offered, readable);
            },
            Answer_Limit);
        const std::lock_guard<std::mutex> hold(slot->Lock);
        slot->Reading = std::move(reading);
        slot->Done = true;
    }).detach();
    // Set before the timer starts, so a call arriving before the hand-over is refused.
    context->setProperty(Reading_Under_Way, true);
    // A child of context: if context is destroyed, the timer and its connection go with it and
    // `use` is never called.
    auto* timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [context, timer, slot, use = std::move(use)] {
        Selection_Reading reading;
        {
            const std::lock_guard<std::mutex> hold(slot->Lock);
            // Not finished yet: the timer fires again in 10 ms.
            if (!slot->Done) return;
            reading = std::move(slot->Reading);
        }
        // deleteLater because this runs inside the timer's own timeout signal.
        timer->deleteLater();
        // Cleared before `use`, so `use` may start the next reading itself.
        context->setProperty(Reading_Under_Way, false);
        use(Content_Of(reading));
    });
    timer->start(Look_Every_Ms);
}

#endif

// Local files become file-system-encoded paths; any other URL sets Others.
void Add_Urls(const QList<QUrl>& urls, Dropped_Files& dropped) {
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            dropped.Paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        else
            dropped.Others = true;
    }
    // An empty list names no file, so it counts as something else dropped.
    if (urls.isEmpty()) dropped.Others = true;
}

} // namespace

bool Read_Clipboard_Then(QObject* context, std::function<void(const Clipboard_Content&)> use) {
    // A reading already under way: `use` is dropped, never queued.
    if (context->property(Reading_Under_Way).toBool()) return false;
#ifdef PIXMOOR_HAVE_XCB
    // What this program put there is read as it is, without asking anyone.
    if (On_X() && !QGuiApplication::clipboard()->ownsClipboard()) {
        Read_On_Thread(context, std::move(use));
        return true;
    }
#endif
    // Synchronous: `use` has run before this returns true.
    use(Through_Qt());
    return true;
}

Dropped_Files Read_Drop(const QDropEvent& event) {
    const QMimeData* mime = event.mimeData();
    Dropped_Files dropped;
    if (!mime || !mime->hasFormat(Uri_List_Type)) {
        // Only the types offered are known so far: nothing was asked for.
        dropped.Others = true;
        return dropped;
    }
#ifdef PIXMOOR_HAVE_XCB
    // Qt gives no source for a drag from another application, so only those drags are read over X;
    // drags from this program go through Qt.
    if (On_X() && !event.source()) {
        const Selection_Reading reading = Read_X_Selection_As(
            "XdndSelection", Uri_List_Type.toStdString(), Answer_Limit, Last_X_Drop_Time());
        // Any outcome other than No_Answer parses whatever bytes it holds; with no bytes there are
        // no URLs, and Add_Urls then sets Others.
        if (reading.Result == Selection_Reading::Outcome::No_Answer) {
            dropped.No_Answer = true;
            return dropped;
        }
        QList<QUrl> urls;
        const QString list = QString::fromUtf8(reinterpret_cast<const char*>(reading.Bytes.data()),
                                               static_cast<qsizetype>(reading.Bytes.size()));
        for (const QString& line : list.split(QLatin1Char('\n'))) {
            const QString item = line.trimmed();
            if (!item.isEmpty() && !item.startsWith(QLatin1Char('#'))) urls.push_back(QUrl(item));
        }
        Add_Urls(urls, dropped);
        return dropped;
    }
#endif
    Add_Urls(mime->urls(), dropped);
    return dropped;
}

void Prepare_Drops() {
#ifdef PIXMOOR_HAVE_XCB
    // The result is discarded; only the call matters.
    if (On_X()) Last_X_Drop_Time();
#endif
}

} // namespace pixmoor::ui
