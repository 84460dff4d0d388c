#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace {

constexpr int threadCount = 8;
constexpr int linesPerThread = 2000;

std::string LineOf(int thread, int n) {
    return "矢の総数 : thread " + std::to_string(thread) + " line " + std::to_string(n) + " end";
}

// Writes every line from threadCount threads at once, each thread to logs[thread % logs.size()].
void WriteFromManyThreads(const std::vector<engine::Log*>& logs) {
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&logs, t] {
            for (int n = 0; n < linesPerThread; ++n) logs[t % logs.size()]->Write(LineOf(t, n));
        });
    }
    for (std::thread& thread : threads) thread.join();
}

// Every line arrived once and whole, and each thread's lines in the order it wrote them.
void ExpectEveryLineWhole(const std::string& text) {
    std::map<int, int> nextOfThread;
    std::istringstream in(text);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        int thread = -1;
        int n = -1;
        bool known = false;
        const std::string prefix = "矢の総数 : thread ";
        if (line.starts_with(prefix)) {
            std::istringstream fields(line.substr(prefix.size()));
            std::string word;
            fields >> thread >> word >> n;
            known = thread >= 0 && thread < threadCount && line == LineOf(thread, n);
        }
        ASSERT_TRUE(known) << "broken line: " << line;
        ASSERT_EQ(n, nextOfThread[thread]) << "thread " << thread << " out of order";
        ++nextOfThread[thread];
        ++count;
    }
    EXPECT_EQ(count, threadCount * linesPerThread);
    EXPECT_TRUE(text.ends_with(" end\n"));
}

TEST(LogTest, EverySinkGetsEveryLineInOrder) {
    engine::Log log;
    std::vector<std::string> calls;
    log.Write("before any sink");
    log.AddSink([&calls](std::string_view line) { calls.push_back("first " + std::string(line)); });
    log.AddSink([&calls](std::string_view line) { calls.push_back("second " + std::string(line)); });
    log.Write("one");
    log.Write("");
    log.Write("ステージ 2");
    EXPECT_EQ(calls, (std::vector<std::string>{"first one", "second one", "first ", "second ",
                                               "first ステージ 2", "second ステージ 2"}));
}

TEST(LogTest, LinesFromManyThreadsArriveWhole) {
    engine::Log log;
    // Byte by byte into an unguarded string: lines would mix if the log let two writes overlap.
    std::string received;
    log.AddSink([&received](std::string_view line) {
        for (char c : line) received.push_back(c);
        received.push_back('\n');
    });
    engine::Log* logs[] = {&log};
    WriteFromManyThreads({std::begin(logs), std::end(logs)});
    ExpectEveryLineWhole(received);
}

// Two logs lock separately, so only one write per line keeps their lines apart on a shared stderr,
// as with the lines of a child process.
TEST(LogTest, StderrLinesOfTwoLogsStayWhole) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    std::string received;
    std::thread reader([&received, readEnd = pipeEnds[0]] {
        char buffer[65536];
        ssize_t got;
        while ((got = ::read(readEnd, buffer, sizeof buffer)) > 0) received.append(buffer, got);
    });
    const int savedStderr = ::dup(STDERR_FILENO);
    ::dup2(pipeEnds[1], STDERR_FILENO);
    ::close(pipeEnds[1]);
    {
        engine::Log first;
        engine::Log second;
        first.AddSink(engine::Log::Stderr());
        second.AddSink(engine::Log::Stderr());
        WriteFromManyThreads({&first, &second});
    }
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    reader.join();
    ::close(pipeEnds[0]);
    ExpectEveryLineWhole(received);
}

}  // namespace
