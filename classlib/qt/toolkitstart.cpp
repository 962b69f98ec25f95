#include "classlib/qt/toolkitstart.h"

#include <QDir>
#include <QLibraryInfo>
#include <QMessageLogContext>
#include <QString>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace classlib::qt {
namespace {

// A message the toolkit logged while starting, with copies of its context,
// passed on once the start is over.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

// What the message handler below works with while the toolkit starts. It
// outlives every start: the toolkit's own threads may log at any moment.
struct StartState {
    std::mutex lock;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
    bool displayWanted = false;  // no platform chosen, or display clients only
    bool waylandWanted = false;  // no platform chosen, or Wayland among them
    bool displayRefused = false; // a display client said it could not connect
    std::string program;
    std::string noDisplayLine;
};

StartState& State() {
    static StartState state;
    return state;
}

std::string Copy(const char* text) {
    return text != nullptr ? text : "";
}

// The display clients (X and Wayland) log under categories of their own
// when they cannot connect; any other fatal start failure is the toolkit's
// own to report.
bool IsDisplayClientCategory(std::string_view category) {
    return category.starts_with("qt.qpa.xcb") || category.starts_with("qt.qpa.wayland");
}

void PassOn(StartState& state, std::vector<HeldMessage> held) {
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file.c_str(), message.line,
                                         message.function.c_str(), message.category.c_str());
        state.previous(message.type, context, message.text);
    }
}

// A variable's value as the line shows it, in quotes; a control character
// in it would break the one line, so it is shown as '?'.
std::string Quoted(std::string_view value) {
    std::string quoted = "'";
    for (const char c : value) quoted += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    return quoted + "'";
}

// Whether a Wayland compositor listens where WAYLAND_DISPLAY points: a
// name inside XDG_RUNTIME_DIR, or a path.
bool WaylandAnswers(std::string_view name) {
    std::string path(name);
    if (!name.starts_with('/')) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || *runtime == '\0') return false;
        path = std::string(runtime) + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

// Whether a platform plugin whose file name starts with `prefix` lies where
// the toolkit looks for one: its own plugin folder (as qt.conf may have
// moved it) and the folders the environment adds.
bool PlatformPluginFound(const QString& prefix) {
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                        QStringLiteral("/platforms")};
    for (const QString& folder :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
        folders << folder + QStringLiteral("/platforms");
    folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    for (const QString& folder : folders)
        if (!QDir(folder).entryList({prefix + u'*'}, QDir::Files).isEmpty()) return true;
    return false;
}

// Where a Wayland display answers but the toolkit has no plugin to speak to
// it, the line that says what to install; else empty. (X's plugin comes
// with the toolkit's own library, so it is never missing alone.)
std::string MissingPluginLine(const StartState& state) {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!state.waylandWanted || wayland == nullptr || *wayland == '\0' ||
        !WaylandAnswers(wayland) || PlatformPluginFound(QStringLiteral("libqwayland-")))
        return {};
    return state.program + ": the Wayland display " + Quoted(wayland) +
           " answers, but Qt's platform plugin for it (\"wayland\") is not installed: "
           "install the package qt6-wayland\n";
}

void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartState& state = State();
    const std::lock_guard guard(state.lock);
    if (type != QtFatalMsg) {
        if (IsDisplayClientCategory(Copy(context.category))) state.displayRefused = true;
        state.held.push_back({type, Copy(context.file), context.line, Copy(context.function),
                              Copy(context.category), text});
        return;
    }
    const std::string missingPlugin = state.displayWanted ? MissingPluginLine(state) : "";
    if (!missingPlugin.empty() || (state.displayWanted && state.displayRefused)) {
        std::fputs((missingPlugin.empty() ? state.noDisplayLine : missingPlugin).c_str(), stderr);
        std::fflush(stderr);
        // Nothing has been built that needs taking down, and the toolkit
        // is half started: leave at once.
        std::_Exit(1);
    }
    PassOn(state, std::exchange(state.held, {}));
    state.previous(type, context, text); // the toolkit aborts after it
}

// The platform the user chose, as the toolkit reads it: the last -platform
// (or --platform) argument, else QT_QPA_PLATFORM; empty if neither.
std::string_view ChosenPlatform(int argc, char** argv) {
    std::string_view chosen;
    for (int i = 1; argv != nullptr && i + 1 < argc; ++i) {
        std::string_view word = argv[i];
        if (word.starts_with("--")) word.remove_prefix(1);
        if (word == "-platform") chosen = argv[i + 1];
    }
    if (!chosen.empty()) return chosen;
    const char* variable = std::getenv("QT_QPA_PLATFORM");
    return variable != nullptr ? variable : "";
}

// Whether each platform of a list ("a;b", each maybe "name:options") is a
// client of a display server. An empty list is the default, which is.
bool OnlyDisplayClients(std::string_view platforms) {
    while (!platforms.empty()) {
        const auto end = platforms.find(';');
        const std::string_view entry = platforms.substr(0, end);
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (!name.empty() && !name.starts_with("xcb") && !name.starts_with("wayland")) return false;
        if (end == std::string_view::npos) break;
        platforms.remove_prefix(end + 1);
    }
    return true;
}

std::string ProgramName(int argc, char** argv) {
    if (argv == nullptr || argc < 1 || argv[0] == nullptr || *argv[0] == '\0') return "start-up";
    const std::string_view path = argv[0];
    return std::string(path.substr(path.find_last_of('/') + 1));
}

std::string NoDisplayLine(std::string_view program) {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasX = x != nullptr && *x != '\0';
    const bool hasWayland = wayland != nullptr && *wayland != '\0';
    std::string line(program);
    line += ": found no display to show its window on: ";
    if (hasX && hasWayland)
        line +=
            "neither DISPLAY " + Quoted(x) + " nor WAYLAND_DISPLAY " + Quoted(wayland) + " answers";
    else if (hasX)
        line += "DISPLAY " + Quoted(x) + " does not answer, and WAYLAND_DISPLAY is not set";
    else if (hasWayland)
        line += "WAYLAND_DISPLAY " + Quoted(wayland) + " does not answer, and DISPLAY is not set";
    else
        line += "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return line + '\n';
}

// Holds the toolkit's messages from construction until destruction, then
// puts the previous handler back and passes them on.
class HeldStart {
public:
    HeldStart(int argc, char** argv) {
        StartState& state = State();
        const std::lock_guard guard(state.lock);
        state.held.clear();
        const std::string_view chosen = ChosenPlatform(argc, argv);
        state.displayWanted = OnlyDisplayClients(chosen);
        state.waylandWanted = chosen.empty() || chosen.find("wayland") != std::string_view::npos;
        state.displayRefused = false;
        state.program = ProgramName(argc, argv);
        state.noDisplayLine = NoDisplayLine(state.program);
        state.previous = qInstallMessageHandler(HoldWhileStarting);
    }
    ~HeldStart() {
        StartState& state = State();
        const std::lock_guard guard(state.lock);
        qInstallMessageHandler(state.previous);
        PassOn(state, std::exchange(state.held, {}));
    }
    HeldStart(const HeldStart&) = delete;
    HeldStart& operator=(const HeldStart&) = delete;
};

} // namespace

std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv) {
    const HeldStart held(argc, argv);
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace classlib::qt
