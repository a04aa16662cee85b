#pragma once
// One table of targets for the two writers that save whole files: the command
// line's WriteFileSafely and the desktop program's WriteReportFile (QSaveFile).
// Each case prepares a folder, hands a path to the writer and states what must
// hold afterwards, for each writer; where the two differ, the difference is
// the one docs/file-writes.md documents. POSIX only (links, fifos, devices).
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace cwr::writetest {

namespace fs = std::filesystem;

enum class Writer { kCommandLine, kDesktop };

inline std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status.st_mode;
}

inline mode_t Umask() {
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

inline void Put(const fs::path& path, const std::string& text, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), mode);
}

// Every entry of the folder; a temporary file left behind shows up here.
inline std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline const std::string kNewContent = " 温差      总跨长\r\n      \r\n";

// Collects what did not hold; empty when all did.
struct Findings {
    std::string text;
    void Expect(bool holds, const std::string& what) {
        if (!holds) text += what + "; ";
    }
};

// What one writer must do with the target of a case.
struct Outcome {
    bool refused;
    // Part of the error text of a refusal; the command line's words in
    // English, empty for the desktop program (its reasons are in Chinese).
    const char* reason;
    std::function<void(const fs::path& dir, Findings& f)> check;
};

struct WriteCase {
    const char* what;
    // Prepares the folder for the writer; returns the path handed to it, none
    // to skip the case.
    std::function<std::optional<std::string>(const fs::path& dir, Writer writer)> prepare;
    Outcome commandLine;
    // Empty: the case is not run with the desktop writer (see the case).
    std::optional<Outcome> desktop;
};

inline void ExpectOnlyNew(const fs::path& file, Findings& f) {
    f.Expect(Read(file) == kNewContent, file.filename().string() + " holds the new content");
}

inline std::vector<WriteCase> WriteCases() {
    const auto newFile = [](const fs::path& d, Findings& f) {
        ExpectOnlyNew(d / "桥上无缝线路.txt", f);
        f.Expect((ModeOf(d / "桥上无缝线路.txt") & 07777) == (0666 & ~Umask()),
                 "a new file gets 0666 less the umask");
        f.Expect(Entries(d) == std::vector<std::string>{"桥上无缝线路.txt"}, "nothing else stays");
    };
    const auto replaced = [](const fs::path& d, Findings& f) {
        ExpectOnlyNew(d / "report.txt", f);
        f.Expect(Entries(d) == std::vector<std::string>{"report.txt"}, "nothing else stays");
    };
    const auto keepsModes = [](const fs::path& d, Findings& f) {
        f.Expect((ModeOf(d / "private.txt") & 07777) == 0600, "a private file stays private");
    };
    const auto keepsGroupMode = [](const fs::path& d, Findings& f) {
        ExpectOnlyNew(d / "group.txt", f);
        f.Expect((ModeOf(d / "group.txt") & 07777) == 0640, "a group-readable file keeps 0640");
    };
    const auto followsLink = [](const fs::path& d, Findings& f) {
        f.Expect(fs::is_symlink(d / "link.txt") && fs::read_symlink(d / "link.txt") == "hop",
                 "the link stays a link");
        ExpectOnlyNew(d / "real" / "report.txt", f);
        f.Expect((ModeOf(d / "real" / "report.txt") & 07777) == 0600,
                 "the file linked to keeps its mode");
        f.Expect(Entries(d / "real") == std::vector<std::string>{"report.txt"},
                 "no temporary file beside the file linked to");
    };
    const auto plantedLinkLeftAlone = [](const fs::path& d, Findings& f) {
        f.Expect(Read(d / "victim.txt") == "precious", "the file behind the planted link is kept");
        f.Expect(fs::is_symlink(d / "out.txt.tmp~"), "the planted link stays");
        ExpectOnlyNew(d / "out.txt", f);
    };
    const auto userFileKept = [](const fs::path& d, Findings& f) {
        f.Expect(Read(d / "out.txt.tmp~") == "the user's own", "the user's file is kept");
        ExpectOnlyNew(d / "out.txt", f);
    };
    const auto folderKept = [](const fs::path& d, Findings& f) {
        f.Expect(fs::is_directory(d / "a-folder" / "inside"), "the folder keeps what it holds");
    };
    const auto fifoKept = [](const fs::path& d, Findings& f) {
        f.Expect(S_ISFIFO(ModeOf(d / "pipe")), "the fifo stays a fifo");
    };
    const auto fifoReplaced = [](const fs::path& d, Findings& f) { ExpectOnlyNew(d / "pipe", f); };
    const auto deviceKept = [](const fs::path& d, Findings& f) {
        f.Expect(S_ISCHR(ModeOf(fs::exists(d / "null") ? d / "null" : "/dev/null")),
                 "the device stays a device");
    };
    const auto deviceReplaced = [](const fs::path& d, Findings& f) {
        ExpectOnlyNew(d / "null", f);
    };
    const auto nothing = [](const fs::path&, Findings&) {};

    return {
        {"a new file: the bytes as given, the mode any program gives a new file",
         [](const fs::path& d, Writer) { return (d / "桥上无缝线路.txt").string(); },
         {false, "", newFile},
         Outcome{false, "", newFile}},
        {"an existing longer file is replaced whole",
         [](const fs::path& d, Writer) {
             Put(d / "report.txt", "an older and much longer report text\r\n");
             return (d / "report.txt").string();
         },
         {false, "", replaced},
         Outcome{false, "", replaced}},
        {"a private file stays private",
         [](const fs::path& d, Writer) {
             Put(d / "private.txt", "old", 0600);
             return (d / "private.txt").string();
         },
         {false, "", keepsModes},
         Outcome{false, "", keepsModes}},
        {"a group-readable file keeps its mode",
         [](const fs::path& d, Writer) {
             Put(d / "group.txt", "old", 0640);
             return (d / "group.txt").string();
         },
         {false, "", keepsGroupMode},
         Outcome{false, "", keepsGroupMode}},
        {"a symlinked target keeps its link, the file it points to gets the content",
         [](const fs::path& d, Writer) {
             fs::create_directories(d / "real");
             Put(d / "real" / "report.txt", "old", 0600);
             fs::create_symlink("real/report.txt", d / "hop");
             fs::create_symlink("hop", d / "link.txt");  // a chain of two relative links
             return (d / "link.txt").string();
         },
         {false, "", followsLink},
         Outcome{false, "", followsLink}},
        {"a link planted at the temporary name of earlier versions is left alone",
         [](const fs::path& d, Writer) {
             Put(d / "victim.txt", "precious");
             fs::create_symlink("victim.txt", d / "out.txt.tmp~");
             return (d / "out.txt").string();
         },
         {false, "", plantedLinkLeftAlone},
         Outcome{false, "", plantedLinkLeftAlone}},
        {"a user's file under that temporary name is not consumed",
         [](const fs::path& d, Writer) {
             Put(d / "out.txt.tmp~", "the user's own");
             return (d / "out.txt").string();
         },
         {false, "", userFileKept},
         Outcome{false, "", userFileKept}},
        {"a directory is refused and keeps what it holds",
         [](const fs::path& d, Writer) {
             fs::create_directories(d / "a-folder" / "inside");
             return (d / "a-folder").string();
         },
         {true, "a directory", folderKept},
         Outcome{true, "", folderKept}},
        // The documented difference: QSaveFile renames its file over a fifo or
        // a device node; the command line refuses them.
        {"a fifo is never opened",
         [](const fs::path& d, Writer) {
             mkfifo((d / "pipe").c_str(), 0644);
             return (d / "pipe").string();
         },
         {true, "a fifo", fifoKept},
         Outcome{false, "", fifoReplaced}},
        {"a device node of the test's own is never written through",
         [](const fs::path& d, Writer writer) -> std::optional<std::string> {
             // A null device of its own; where nodes cannot be made, the
             // system's, which only the command line (which refuses it) gets.
             if (mknod((d / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
                 return (d / "null").string();
             if (geteuid() == 0 || writer == Writer::kDesktop) return std::nullopt;
             return std::string("/dev/null");
         },
         {true, "a device", deviceKept},
         Outcome{false, "", deviceReplaced}},
        // Through a link QSaveFile would replace the system's device itself:
        // the desktop writer is never pointed at it.
        {"a link to a device is refused like the device",
         [](const fs::path& d, Writer) {
             fs::create_symlink("/dev/null", d / "to-null");
             return (d / "to-null").string();
         },
         {true, "a device",
          [](const fs::path& d, Findings& f) {
              f.Expect(fs::is_symlink(d / "to-null"), "the link stays");
              f.Expect(S_ISCHR(ModeOf("/dev/null")), "the device stays a device");
          }},
         std::nullopt},
        {"a missing folder is refused with the system's reason",
         [](const fs::path& d, Writer) { return (d / "nodir" / "sub" / "x.txt").string(); },
         {true, "No such file or directory", nothing},
         Outcome{true, "", nothing}},
        {"a read-only file the user may not write is refused and kept",
         [](const fs::path& d, Writer) -> std::optional<std::string> {
             if (geteuid() == 0) return std::nullopt;  // the superuser may write any file
             Put(d / "read-only.txt", "old", 0444);
             return (d / "read-only.txt").string();
         },
         {true, "Permission denied",
          [](const fs::path& d, Findings& f) {
              f.Expect(Read(d / "read-only.txt") == "old", "the file is kept");
          }},
         Outcome{true, "",
                 [](const fs::path& d, Findings& f) {
                     f.Expect(Read(d / "read-only.txt") == "old", "the file is kept");
                 }}},
        {"an empty path is refused",
         [](const fs::path&, Writer) { return std::string(); },
         {true, "empty", nothing},
         Outcome{true, "", nothing}},
    };
}

// Runs every case with the writer (path, data -> error text, empty on
// success) in a folder of its own under root; returns one line per case that
// failed, naming the case and what did not hold.
inline std::vector<std::string> RunWriteCases(
    Writer writer, const fs::path& root,
    const std::function<std::string(const std::string& path, const std::string& data)>& write) {
    std::vector<std::string> failures;
    int index = 0;
    for (const WriteCase& c : WriteCases()) {
        const fs::path dir = root / std::to_string(index++);
        fs::create_directories(dir);
        const std::optional<Outcome> outcome =
            writer == Writer::kCommandLine ? std::optional<Outcome>(c.commandLine) : c.desktop;
        if (!outcome) continue;
        const std::optional<std::string> path = c.prepare(dir, writer);
        if (!path) continue;  // a case this user cannot set up
        const auto before = Entries(dir);
        const std::string error = write(*path, kNewContent);
        Findings f;
        if (outcome->refused) {
            f.Expect(!error.empty(), "refused");
            f.Expect(error.find(outcome->reason) != std::string::npos,
                     "the reason names '" + std::string(outcome->reason) + "': " + error);
            f.Expect(Entries(dir) == before, "no temporary file stays");
        } else {
            f.Expect(error.empty(), "written, not refused: " + error);
        }
        outcome->check(dir, f);
        if (!f.text.empty()) failures.push_back(std::string(c.what) + ": " + f.text);
    }
    return failures;
}

}  // namespace cwr::writetest
