// zelvorin-server's command line.

#include "server/ServerOptions.h"

#include <gtest/gtest.h>

namespace zv::test {
namespace {

TEST(ServerOptionsTest, ReadsFlagsOverTheDefaults) {
    struct Case {
        std::vector<std::string> arguments;
        std::string host;
        int port;
        DatabaseLocation::Backend backend;
        std::string target;
        std::size_t maxUploadBytes;
    };
    using Backend = DatabaseLocation::Backend;
    const Case cases[] = {
        {{}, "127.0.0.1", 8080, Backend::Sqlite, "onlinestatistik.sqlite", 64u << 20},
        {{"--listen", "0.0.0.0:80", "--max-upload-mb", "8"},
         "0.0.0.0",
         80,
         Backend::Sqlite,
         "onlinestatistik.sqlite",
         8u << 20},
        {{"--listen=[::1]:0", "--db=sqlite:/var/lib/z/s.db"},
         "::1",
         0,
         Backend::Sqlite,
         "/var/lib/z/s.db",
         64u << 20},
        {{"--db", "postgresql://zv@db.example.org/statistik"},
         "127.0.0.1",
         8080,
         Backend::Postgres,
         "postgresql://zv@db.example.org/statistik",
         64u << 20},
    };
    for (const Case& c : cases) {
        std::string problem;
        const std::optional<ServerOptions> options = ParseServerOptions(c.arguments, problem);
        ASSERT_TRUE(options) << problem;
        EXPECT_EQ(options->host, c.host);
        EXPECT_EQ(options->port, c.port);
        EXPECT_EQ(options->database.backend, c.backend);
        EXPECT_EQ(options->database.target, c.target);
        EXPECT_EQ(options->maxUploadBytes, c.maxUploadBytes);
    }
}

TEST(ServerOptionsTest, RefusesWhatItCannotReadAndSaysWhy) {
    const std::vector<std::string> cases[] = {
        {"--port", "80"},         {"--listen"},
        {"--listen", "8080"},     {"--listen", "host:99999"},
        {"--listen", "::1:80"},   {"--db", "mysql://x"},
        {"--max-upload-mb", "0"}, {"--max-upload-mb", "1,5"},
    };
    for (const auto& arguments : cases) {
        std::string problem;
        EXPECT_FALSE(ParseServerOptions(arguments, problem)) << arguments[0];
        EXPECT_FALSE(problem.empty()) << arguments[0];
    }
}

TEST(ServerOptionsTest, DescribesADatabaseWithoutItsPassword) {
    std::string problem;
    const auto location =
        ParseDatabaseLocation("postgresql://zv:geheim@db.example.org:5433/statistik", problem);
    ASSERT_TRUE(location) << problem;
    EXPECT_EQ(location->Describe(),
              "PostgreSQL user=zv dbname=statistik host=db.example.org port=5433");
}

} // namespace
} // namespace zv::test
