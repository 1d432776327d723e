// teamfile: turns team files into their readable text form and back.
//
//   teamfile export TEAMFILE                    the team as CSV on standard output
//   teamfile import [--force] FILE.csv TEAMFILE  writes the team file from the CSV
//   teamfile check TEAMFILE                     is it a team file, and does it keep the rules
//
// A team file name ends in ".stc" (fivedays) or ".src" (fiftyover). Import never replaces a
// file that is not a team file; it replaces an existing team file only when given --force.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/app.h"
#include "platform/workspace.h"
#include "teams/team_csv.h"
#include "teams/team_file.h"

namespace tv {
namespace {

constexpr int kFailed = 1;
constexpr int kMisused = 2;

constexpr std::string_view kUsage =
    "usage: teamfile export TEAMFILE\n"
    "       teamfile import [--force] FILE.csv TEAMFILE\n"
    "       teamfile check TEAMFILE\n"
    "TEAMFILE ends in .stc (fivedays) or .src (fiftyover). import replaces an existing team\n"
    "file only with --force, and never a file that is not a team file.\n";

int misused() {
    std::cerr << kUsage;
    return kMisused;
}

int failed(std::string_view what, std::string_view message) {
    std::cerr << "teamfile: " << what << ": " << message << '\n';
    return kFailed;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The program whose team files carry this name's extension.
std::optional<Program> programOf(std::string_view fileName) {
    std::string lower = lowerCase(fileName);
    if (lower.ends_with(".stc")) return Program::kFivedays;
    if (lower.ends_with(".src")) return Program::kFiftyover;
    return std::nullopt;
}

// A team file given on the command line: the directory it is in and its plain name there.
struct TeamPath {
    std::string shown;
    Workspace workspace;
    std::string fileName;
    Program program;
};

std::optional<TeamPath> teamPath(std::string_view argument, std::string& problem) {
    std::filesystem::path path(argument);
    std::string fileName = path.filename().string();
    std::optional<Program> program = programOf(fileName);
    if (!Workspace::isPlainName(fileName) || !program) {
        problem = "a team file name ends in .stc or .src";
        return std::nullopt;
    }
    std::filesystem::path directory = path.parent_path();
    if (directory.empty()) directory = ".";
    return TeamPath{std::string(argument), Workspace(directory), fileName, *program};
}

bool readTextFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Opens a team file that carries the marker.
bool openTeam(const TeamPath& target, TeamFile& team, int& exitCode) {
    if (!target.workspace.exists(target.fileName)) {
        exitCode = failed(target.shown, "no such file");
        return false;
    }
    if (!isValidTeamFile(target.workspace, target.program, target.fileName)) {
        exitCode = failed(target.shown, "not a team file (its marker record does not match)");
        return false;
    }
    Status status = TeamFile::open(target.workspace, target.fileName, team);
    if (!status.isOk()) {
        exitCode = failed(target.shown, status.message());
        return false;
    }
    return true;
}

int exportTeam(const TeamPath& source) {
    TeamFile team = TeamFile::create(source.fileName);
    int exitCode = 0;
    if (!openTeam(source, team, exitCode)) return exitCode;
    std::cout << exportTeamCsv(team);
    std::cout.flush();
    return std::cout ? 0 : failed("standard output", "cannot write");
}

// An existing file in the way of an import: a team file only with --force, anything else never.
bool mayReplace(const TeamPath& target, bool force, int& exitCode) {
    if (!target.workspace.exists(target.fileName)) return true;
    if (!isValidTeamFile(target.workspace, target.program, target.fileName)) {
        exitCode = failed(target.shown, "exists and is not a team file; it is left alone");
        return false;
    }
    if (!force) {
        exitCode = failed(target.shown, "a team file of that name exists; --force replaces it");
        return false;
    }
    return true;
}

int importTeam(const std::string& csvPath, TeamPath& target, bool force) {
    std::string csv;
    if (!readTextFile(csvPath, csv)) return failed(csvPath, "cannot read");
    TeamFile team = TeamFile::create(target.fileName);
    std::string error;
    if (!importTeamCsv(csv, team, error).isOk()) return failed(csvPath, error);
    int exitCode = 0;
    if (!mayReplace(target, force, exitCode)) return exitCode;
    Status status = team.commit(target.workspace);
    if (!status.isOk()) return failed(target.shown, status.message());
    PlayerRecord record = team.read(kTeamRecord);
    std::cout << target.shown << ": " << teamName(record) << " (" << teamCode(record) << ")\n";
    return 0;
}

// A team file the programs accept may still break the rules an import keeps (an empty slot,
// no keeper in the eleven); check reports both.
int checkTeam(const TeamPath& target) {
    TeamFile team = TeamFile::create(target.fileName);
    int exitCode = 0;
    if (!openTeam(target, team, exitCode)) return exitCode;
    TeamFile copy = TeamFile::create(target.fileName);
    std::string error;
    if (!importTeamCsv(exportTeamCsv(team), copy, error).isOk()) {
        return failed(target.shown, "a team file, but its text form breaks a rule: " + error);
    }
    PlayerRecord record = team.read(kTeamRecord);
    std::cout << target.shown << ": a team file of " << teamName(record) << " (" << teamCode(record)
              << ")\n";
    return 0;
}

int run(std::vector<std::string> arguments) {
    bool force = std::erase(arguments, "--force") > 0;
    if (arguments.empty()) return misused();
    const std::string command = arguments.front();
    const std::size_t expected = command == "import" ? 3 : 2;
    if (arguments.size() != expected || (force && command != "import")) return misused();
    if (command != "export" && command != "import" && command != "check") return misused();

    std::string problem;
    std::optional<TeamPath> target = teamPath(arguments.back(), problem);
    if (!target) return failed(arguments.back(), problem);
    if (command == "export") return exportTeam(*target);
    if (command == "check") return checkTeam(*target);
    return importTeam(arguments[1], *target, force);
}

}  // namespace
}  // namespace tv

int main(int argc, char** argv) {
    return tv::run(std::vector<std::string>(argv + 1, argv + argc));
}
