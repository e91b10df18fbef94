// The browser's store, compiled natively against a stand-in for the page's local storage: what
// it keeps, and what it does when the browser refuses a write, has no storage, or holds a text
// it cannot read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeBrowserStorage.h"
#include "LogCapture.h"
#include "engine/Store.h"

namespace engine {
namespace {

using testing::FakeBrowserStorage;
using ::testing::HasSubstr;
using testing::LogCapture;
using ::testing::SizeIs;

// The page item that holds the whole store: in the first test two values set before a commit make
// one write.
constexpr const char* kKey = "upend.progress";

class BrowserStore : public ::testing::Test {
protected:
    // Empties the map and also clears both refusals and the write count, so one test's blocked
    // storage can't reach the next.
    void SetUp() override { page() = FakeBrowserStorage{}; }
    static FakeBrowserStorage& page() { return FakeBrowserStorage::Current(); }
};

TEST_F(BrowserStore, ACommitIsReadBackByTheNextStore) {
    {
        Store store(kKey);
        store.SetInt("Estrellas", 7);
        store.SetString("Nick", "Ana");
        store.Commit();
        EXPECT_EQ(page().writes, 1);
        store.Commit();  // nothing new: no second write
        EXPECT_EQ(page().writes, 1);
    }
    // The first store is closed by now, so these values can only have come from the page's item.
    Store reopened(kKey);
    EXPECT_EQ(reopened.GetInt("Estrellas", 0), 7);
    EXPECT_EQ(reopened.GetString("Nick", ""), "Ana");
}

// Two commits are refused but one error is logged, so repeated failures don't flood the log. Reads
// still give the latest value, 4, while the page holds nothing.
TEST_F(BrowserStore, ARefusedWriteKeepsTheValuesLogsOnceAndTheNextCommitRetries) {
    LogCapture log;
    Store store(kKey);
    page().refuseWrites = true;
    store.SetInt("Estrellas", 3);
    store.Commit();
    store.SetInt("Estrellas", 4);
    store.Commit();
    EXPECT_EQ(store.GetInt("Estrellas", 0), 4);
    EXPECT_FALSE(page().items.contains(kKey));
    ASSERT_THAT(log.errors(), SizeIs(1));
    EXPECT_THAT(log.errors()[0], HasSubstr("kept in memory and saved at the next commit"));

    page().refuseWrites = false;
    // Nothing was set since the refusal, yet this commit writes: a refused change still counts as
    // unsaved.
    store.Commit();
    EXPECT_TRUE(page().items.contains(kKey));
    ASSERT_THAT(log.infos(), SizeIs(1));
    EXPECT_THAT(log.infos()[0], HasSubstr("saved again"));
    // A second store, opened on the same key, shows that the page got 4 and not the earlier 3.
    EXPECT_EQ(Store(kKey).GetInt("Estrellas", 0), 4);
}

// No Commit is called here, so the refused write is the one the store makes as it closes. It
// leaves two errors, the second telling of the loss.
TEST_F(BrowserStore, AWriteStillRefusedAtCloseSaysTheLatestValuesAreLost) {
    LogCapture log;
    {
        Store store(kKey);
        page().refuseWrites = true;
        store.SetInt("Estrellas", 3);
    }
    ASSERT_THAT(log.errors(), SizeIs(2));
    EXPECT_THAT(log.errors()[1], HasSubstr("before closing; the latest values are lost"));
}

TEST_F(BrowserStore, WithoutStorageTheRunKeepsProgressInMemoryOnly) {
    LogCapture log;
    // Set before the store is built, so it meets blocked storage from the start; opening and
    // committing together log a single error.
    page().unavailable = true;
    Store store(kKey);
    store.SetInt("Estrellas", 5);
    store.Commit();
    EXPECT_EQ(store.GetInt("Estrellas", 0), 5);
    EXPECT_EQ(page().writes, 0);
    ASSERT_THAT(log.errors(), SizeIs(1));
    EXPECT_THAT(log.errors()[0], HasSubstr("not available"));
}

// The text survives unchanged under a new key that begins with the old one plus ".bad-", and the
// old key is freed. The -1 read back is the caller's default, which shows that nothing was taken
// from the text.
TEST_F(BrowserStore, AnUnreadableTextIsMovedAsideAndTheStoreStartsEmpty) {
    LogCapture log;
    page().items[kKey] = "not a store text";
    Store store(kKey);
    EXPECT_EQ(store.GetInt("Estrellas", -1), -1);
    EXPECT_FALSE(page().items.contains(kKey));
    ASSERT_THAT(page().items, SizeIs(1));
    EXPECT_THAT(page().items.begin()->first, HasSubstr(std::string(kKey) + ".bad-"));
    EXPECT_EQ(page().items.begin()->second, "not a store text");
    ASSERT_THAT(log.errors(), SizeIs(1));
    EXPECT_THAT(log.errors()[0], HasSubstr("moved it to"));
}

}  // namespace
}  // namespace engine
