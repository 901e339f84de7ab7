// Writes the baked files, in parallel, and only those whose sources changed since the last run.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace art
{
class Oven
{
public:
    explicit Oven(std::filesystem::path folder);

    // `write` makes the files; it is skipped while they exist and `source` is what it was last time.
    void add(std::vector<std::string> files, const std::string& source, std::function<void()> write);
    // Runs the jobs and deletes what earlier runs made and this one does not. Returns the faults, if any.
    std::vector<std::string> run();

private:
    struct Job
    {
        std::vector<std::string> files;
        std::string stamp;
        std::function<void()> write;
        std::string fault;
    };
    using Stamps = std::map<std::string, std::string>;

    Stamps readStamps() const;
    bool isFresh(const Job& job, const Stamps& stamps) const;

    std::filesystem::path folder;
    std::string bakerVersion;
    std::vector<Job> jobs;
};

// Throws when the file cannot be written.
void writeFile(const std::filesystem::path& file, const std::string& bytes);
} // namespace art
