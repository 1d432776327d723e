// teamfile: turns team files into their readable text form and back (teamfile --help).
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
#include "shell/command_line.h"
#include "teams/team_csv.h"
#include "teams/team_file.h"

namespace tv {
namespace {

constexpr std::string_view kSynopsis =
    "teamfile export TEAMFILE\n"
    "teamfile import [--force] FILE.csv TEAMFILE\n"
    "teamfile check TEAMFILE\n"
    "teamfile --help | --version";

constexpr std::string_view kDescription =
    "Turns the team files of fivedays and fiftyover into their readable text form\n"
    "(CSV) and back, and checks them. TEAMFILE ends in .stc (a fivedays team) or\n"
    ".src (a fiftyover team); import replaces an existing team file only with\n"
    "--force, and never a file that is not a team file.\n";

constexpr std::string_view kFiles =
    "CODE.stc, CODE.src    the team files: read by export and check, written\n"
    "                      by import\n"
    "FILE.csv              a team's text form, read by import; the layout of\n"
    "                      both is in team-file-format.md\n";

constexpr std::string_view kExitStatus =
    "0    done: the team was exported or imported, or the check found a sound\n"
    "     team file\n"
    "1    a file could not be read or written, is not a team file, or breaks a\n"
    "     rule\n"
    "2    the command line was not understood\n";

int failed(std::string_view what, std::string_view message) {
    std::cerr << "teamfile: " << what << ": " << message << '\n';
    return kExitFailure;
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
    return std::cout ? kExitSuccess : failed("standard output", "cannot write");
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
    return kExitSuccess;
}

// A file cut short inside record 20, or one with bytes past the twentieth record, which the
// programs' next rewrite of it would lose.
std::string lengthProblem(const TeamPath& target) {
    std::string start;
    std::uintmax_t size = 0;
    Status status = target.workspace.readStart(target.fileName, 0, start, size);
    if (!status.isOk()) return status.message();
    if (size >= kShortestTeamFile && size <= kLongestTeamFile) return "";
    return "a team file, but " + std::to_string(size) + " bytes long where a team file is " +
           std::to_string(kShortestTeamFile) + " to " + std::to_string(kLongestTeamFile) + " bytes";
}

// A team file the programs accept may still break the rules an import keeps (an empty slot,
// no keeper in the eleven); check reports both.
int checkTeam(const TeamPath& target) {
    TeamFile team = TeamFile::create(target.fileName);
    int exitCode = 0;
    if (!openTeam(target, team, exitCode)) return exitCode;
    if (std::string problem = lengthProblem(target); !problem.empty()) {
        return failed(target.shown, problem);
    }
    TeamFile copy = TeamFile::create(target.fileName);
    std::string error;
    if (!importTeamCsv(exportTeamCsv(team), copy, error).isOk()) {
        return failed(target.shown, "a team file, but its text form breaks a rule: " + error);
    }
    PlayerRecord record = team.read(kTeamRecord);
    std::cout << target.shown << ": a team file of " << teamName(record) << " (" << teamCode(record)
              << ")\n";
    return kExitSuccess;
}

// What the command line asks teamfile to do.
struct Request {
    std::string teamFile;
    std::string csvFile;
    bool force = false;
};

// Every subcommand and option of teamfile, declared once.
void declareCommands(CLI::App& parser, Request& request) {
    parser.require_subcommand(1);
    CLI::App* exportCommand =
        parser.add_subcommand("export", "write the team as CSV on standard output");
    exportCommand->add_option("TEAMFILE", request.teamFile, "the team file")->required();
    CLI::App* importCommand = parser.add_subcommand("import", "write the team file from the CSV");
    importCommand->add_flag("--force", request.force, "replace an existing team file");
    importCommand->add_option("FILE.csv", request.csvFile, "the team's text form")->required();
    importCommand->add_option("TEAMFILE", request.teamFile, "the team file")->required();
    CLI::App* checkCommand =
        parser.add_subcommand("check", "tell whether it is a team file that keeps the rules");
    checkCommand->add_option("TEAMFILE", request.teamFile, "the team file")->required();
}

int run(int argc, const char* const* argv) {
    CommandLine commandLine("teamfile", kSynopsis, kDescription);
    Request request;
    declareCommands(commandLine.parser(), request);
    commandLine.addSection("Files", kFiles);
    commandLine.addSection("Exit status", kExitStatus);
    if (std::optional<int> ended = commandLine.parse(argc, argv, std::cout, std::cerr)) {
        return *ended;
    }

    std::string problem;
    std::optional<TeamPath> target = teamPath(request.teamFile, problem);
    if (!target) return failed(request.teamFile, problem);
    const std::string command = commandLine.parser().get_subcommands().front()->get_name();
    if (command == "export") return exportTeam(*target);
    if (command == "check") return checkTeam(*target);
    return importTeam(request.csvFile, *target, request.force);
}

}  // namespace
}  // namespace tv

int main(int argc, char** argv) {
    return tv::run(argc, argv);
}
