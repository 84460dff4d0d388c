#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

class Trace;

// The persistent key-value store of 32-bit integers.
class Store {
  public:
    virtual ~Store() = default;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
};

// Values in memory only: headless runs without --store, so a test never touches a player's progress.
class MemoryStore : public Store {
  public:
    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    void SetInt(const std::string& key, int32_t value) override { values_[key] = value; }
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    const std::map<std::string, int32_t>& Values() const { return values_; }

  private:
    std::map<std::string, int32_t> values_;
};

// Every write of a stored value shows in the trace.
class TracedStore : public Store {
  public:
    TracedStore(Store& inner, Trace& trace) : inner_(inner), trace_(trace) {}
    int32_t GetInt(const std::string& key, int32_t defaultValue) const override {
        return inner_.GetInt(key, defaultValue);
    }
    void SetInt(const std::string& key, int32_t value) override;
    bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }

  private:
    Store& inner_;
    Trace& trace_;
};

}  // namespace engine
