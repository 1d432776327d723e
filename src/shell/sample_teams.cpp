/*
 * Gives a new directory its first team files from the samples installed with the program. The
 * samples are found from the path of the running binary, and they are copied only into a workspace
 * that has no team of that program. A sample that fails to copy is passed over, so the count
 * returned can be lower than the number of samples.
 */
#include "shell/sample_teams.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "console/text_forms.h"
#include "shell/command_line.h"

namespace tv {
namespace {

bool readWholeFile(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // The stream buffer iterators take the raw bytes, blanks and line ends included, where
    // formatted reading would skip them.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::vector<std::filesystem::path> teamFilesIn(const std::filesystem::path& directory,
                                               std::string_view extension) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a directory that cannot be opened gives an empty list and no exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::string name = entry.path().filename().string();
        // Both sides are put in upper case, so ENG.STC and eng.stc both match ".stc".
        if (entry.is_regular_file(error) && upperCase(name).ends_with(upperCase(extension)) &&
            Workspace::isPlainName(name)) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the copying order the same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::optional<std::filesystem::path> sampleTeamsBeside(const std::filesystem::path& executable) {
    std::filesystem::path samples = executable.parent_path() / SHARE_FROM_BINARY / "teams";
    std::error_code error;
    if (!std::filesystem::is_directory(samples, error)) return std::nullopt;
    // Folds away any ".." steps by text alone, so the path reads cleanly in the notice to the
    // user.
    return samples.lexically_normal();
}

std::optional<std::filesystem::path> installedSampleTeams() {
    std::error_code error;
    // On Linux this link names the running binary wherever it was started from. Where it cannot be
    // read, there are simply no samples.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return sampleTeamsBeside(executable);
}

int copySampleTeams(const std::filesystem::path& samples, Workspace& workspace, Program program) {
    std::string_view extension = program == Program::kFivedays ? ".stc" : ".src";
    // One team file is enough to stop the copy, so a later start does not bring back samples the
    // user has deleted while other teams remain.
    if (!workspace.list(extension).empty()) return 0;
    int copied = 0;
    for (const std::filesystem::path& file : teamFilesIn(samples, extension)) {
        std::string bytes;
        if (!readWholeFile(file, bytes)) continue;
        if (workspace.writeFileAtomic(file.filename().string(), bytes).isOk()) ++copied;
    }
    return copied;
}

int copySampleTeamsSaying(const std::filesystem::path& samples, Workspace& workspace,
                          Program program, std::ostream& err) {
    const int copied = copySampleTeams(samples, workspace, program);
    if (copied > 0) {
        err << programName(program) << ": no teams here yet, so the " << copied
            << " sample teams of " << samples.string() << " were copied in\n";
    }
    return copied;
}

}  // namespace tv
