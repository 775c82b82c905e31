#include <string>

#include "server/logic/SchemaMigrations.h"
#include "server/logic/SqliteDatabase.h"
#include "tests/server/logic/FaultyStore.h"
#include "tests/server/logic/LogicTestKit.h"

namespace server::logic_test {
namespace {

using Tag = Tags::Message;

class StorageFailure : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        StartLogicWrapped<FaultyStore>();
        Connect(1);
    }
};

TEST_F(StorageFailure, RegistrationThatCannotBeStoredFails) {
    FaultyStore::Current()->FailOn("CreateAccount");
    wire::MessageWriter first;
    first.WriteString("one@example.com");
    first.WriteString("PlayerOne");
    Send(1, Tag::MM_Register1, first);
    Reply reply = TakeReply(1, Tag::MM_Register1);
    ASSERT_EQ(reply.reader.ReadByte(), 2);
    wire::MessageWriter second;
    second.WriteString("PlayerOne");
    second.WriteString(ClientHash("pw", reply.reader.ReadByteArray()));
    Send(1, Tag::MM_Register2, second);
    EXPECT_EQ(TakeReply(1, Tag::MM_Register2).reader.ReadByte(), 0);
    EXPECT_FALSE(Store().FindAccountByName("PlayerOne").has_value());
}

TEST_F(StorageFailure, SignInThatCannotBeRecordedLeavesTheAccountAsItWas) {
    Register(1, "one@example.com", "PlayerOne", "pw");
    const AccountRecord before = *Store().FindAccountByName("PlayerOne");
    FaultyStore::Current()->FailOn("AddGift");
    clock_.Advance(std::chrono::hours(2));
    Login(1, "PlayerOne", "pw", 3);  // "try later"
    const AccountRecord after = *Store().FindAccountByName("PlayerOne");
    EXPECT_EQ(after.lastLogin, before.lastLogin);
    EXPECT_EQ(after.dailyDay, before.dailyDay);
    EXPECT_EQ(Store().GiftCount(after.id), 0);
    // Not signed in: the player services stay closed.
    SendEmpty(1, Tag::RM_GiftNum);
    EXPECT_TRUE(NoReply());
}

TEST_F(StorageFailure, PasswordChangeThatCannotBeStoredKeepsTheOldPassword) {
    Register(1, "one@example.com", "PlayerOne", "old");
    wire::MessageWriter request;
    request.WriteString("one@example.com");
    request.WriteString("PlayerOne");
    Send(1, Tag::MM_ResetPass1, request);
    ASSERT_EQ(TakeReply(1, Tag::MM_ResetPass1).reader.ReadByte(), 2);
    const std::string mail = TakeMail();
    const std::uint16_t code =
        static_cast<std::uint16_t>(std::stoi(mail.substr(mail.find("code is ") + 8, 5)));

    FaultyStore::Current()->FailOn("ClearResetCode");
    wire::MessageWriter change;
    change.WriteString("PlayerOne");
    change.WriteString(std::string(32, 'B'));
    change.WriteUShort(code);
    Send(1, Tag::MM_ResetPass3, change);
    EXPECT_EQ(TakeReply(1, Tag::MM_ResetPass3).reader.ReadByte(), 5);
    Login(1, "PlayerOne", "old");
}

class Schema : public LogicTest {};

TEST_F(Schema, NewDatabasesGetEveryStepAndNewerFilesAreRefused) {
    logic_.reset();
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.Open(options_.databasePath));
        SqliteStatement version = db.Prepare("PRAGMA user_version");
        ASSERT_TRUE(version.StepRow());
        EXPECT_EQ(version.Int(0), SchemaVersion());
    }
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.Open(options_.databasePath));
        ASSERT_TRUE(db.Exec("PRAGMA user_version = 999"));
    }
    GameLogic logic(options_, logic_sender_, clock_);
    EXPECT_FALSE(logic.Ready());
    EXPECT_NE(logic.StartupError().find("newer"), std::string::npos) << logic.StartupError();
}

}  // namespace
}  // namespace server::logic_test
