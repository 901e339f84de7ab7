/*
 * Runs the baking jobs in parallel and skips those whose output is up to date. add stamps a job
 * with a digest of its source and the baker's build time; run compares that with the stamps of the
 * last run, writes what differs, deletes files that no job makes any more and saves the new
 * stamps. Jobs must be added before run.
 */
#include "tools/bake/art/Oven.h"

#include "tools/bake/art/Script.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

namespace art
{
namespace
{
constexpr const char* kStampFile = ".art-stamps";
}

Oven::Oven(std::filesystem::path outputFolder) : folder(std::move(outputFolder))
{
    std::filesystem::create_directories(folder);
    // A rebuilt baker may paint differently.
    std::error_code ignored;
    const auto built = std::filesystem::last_write_time("/proc/self/exe", ignored);
    bakerVersion = std::to_string(built.time_since_epoch().count());
}

void Oven::add(std::vector<std::string> files, const std::string& source, std::function<void()> write)
{
    jobs.push_back({std::move(files), digest(bakerVersion + source), std::move(write), {}});
}

Oven::Stamps Oven::readStamps() const
{
    Stamps stamps;
    // A missing list reads as empty, which makes every job stale. Names and stamps are split at
    // white space, so names must have none.
    std::ifstream list(folder / kStampFile);
    for (std::string file, stamp; list >> file >> stamp;)
        stamps[file] = stamp;
    return stamps;
}

bool Oven::isFresh(const Job& job, const Stamps& stamps) const
{
    return std::ranges::all_of(job.files, [&](const std::string& file) {
        return stamps.contains(file) && stamps.at(file) == job.stamp && std::filesystem::exists(folder / file);
    });
}

std::vector<std::string> Oven::run()
{
    Stamps previous = readStamps();
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        // The counter hands each index to one worker, which writes only its own job's fault;
        // previous is only read until the threads end.
        for (size_t i = next++; i < jobs.size(); i = next++)
        {
            try
            {
                if (!isFresh(jobs[i], previous))
                    jobs[i].write();
            }
            catch (const std::exception& fault)
            {
                jobs[i].fault = fault.what();
            }
        }
    };
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < std::max(std::thread::hardware_concurrency(), 1u); ++i)
        workers.emplace_back(work);
    // Destroying the jthreads joins them, so the faults below are complete.
    workers.clear();

    std::vector<std::string> faults;
    std::string stamps;
    for (const Job& job : jobs)
    {
        if (!job.fault.empty())
            faults.push_back(job.fault);
        for (const std::string& file : job.files)
        {
            // The word failed differs from the job's stamp, so the job runs again next time.
            stamps += file + ' ' + (job.fault.empty() ? job.stamp : "failed") + '\n';
            previous.erase(file);
        }
    }
    // Files of the last run that no job claims now are left over here.
    for (const auto& [file, stamp] : previous)
        std::filesystem::remove(folder / std::filesystem::path(file).filename());
    writeFile(folder / kStampFile, stamps);
    return faults;
}

void writeFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream stream(file, std::ios::binary);
    // Flushing here brings out write errors that the destructor would swallow.
    if (!(stream << bytes).flush())
        throw std::runtime_error("cannot write " + file.string());
}
} // namespace art
