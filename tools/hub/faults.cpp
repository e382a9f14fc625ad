/*
 * Keeps the active faults by path and picks the one for each request. take tries the exact path,
 * then the longest prefix, and counts down under the same lock. clear also moves the generation
 * on, so that held requests can end.
 */
#include "faults.h"

#include <cstring>

const char *const Faults::kinds[] = {"", "hang", "trickle", "cut", "truncated", "malformed", "html", "array",
    "nested", "huge", "empty", "wrongtypes", "custom", nullptr};

// The empty kind heads the list and so counts as known; the closing null ends the loop.
bool Faults::knownKind(const std::string &kind)
{
    for (const char *const *k = kinds; *k; ++k)
        if (kind == *k)
            return true;
    return false;
}

void Faults::set(Fault f)
{
    std::lock_guard lock(mutex_);
    const std::string key = f.path;
    faults_[key] = std::move(f);
}

void Faults::clear(const std::optional<std::string> &path)
{
    {
        std::lock_guard lock(mutex_);
        if (path)
            faults_.erase(*path);
        else
            faults_.clear();
    }
    release();
}

std::optional<Fault> Faults::take(const std::string &path)
{
    std::lock_guard lock(mutex_);
    auto hit = faults_.find(path);
    if (hit == faults_.end()) {
        // Longest matching prefix wins.
        size_t best = 0;
        for (auto it = faults_.begin(); it != faults_.end(); ++it) {
            const std::string &p = it->first;
            if (!p.empty() && p.back() == '*' && path.compare(0, p.size() - 1, p, 0, p.size() - 1) == 0
                && p.size() > best) {
                best = p.size();
                hit = it;
            }
        }
    }
    if (hit == faults_.end())
        return std::nullopt;
    Fault f = hit->second;
    // The copy is taken first, so a fault with times at 1 is still returned as it's erased. Zero
    // or less never counts down.
    if (hit->second.times > 0 && --hit->second.times == 0)
        faults_.erase(hit);
    return f;
}

std::map<std::string, Fault> Faults::all() const
{
    std::lock_guard lock(mutex_);
    return faults_;
}
