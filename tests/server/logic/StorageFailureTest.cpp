/*
 * Lets one chosen store call fail and checks that the request is refused and the stored data stay
 * as they were. SetUp starts the logic again on a FaultyStore, and each failure test calls FailOn
 * only after the steps that have to succeed. The Schema test instead opens the database file
 * directly, to read and change the version that the logic checks at start.
 */
#include <string>

#include "core/protocol/PlayerServiceMessages.h"
#include "server/logic/SchemaMigrations.h"
#include "server/logic/SqliteDatabase.h"
#include "tests/server/logic/FaultyStore.h"
#include "tests/server/logic/LogicTestKit.h"

namespace server::logic_test {
namespace {

class StorageFailure : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        StartLogicWrapped<FaultyStore>();
        // Connects after the restart, because the connection has to be known to the logic that is
        // running now.
        Connect(1);
    }
};

TEST_F(StorageFailure, RegistrationThatCannotBeStoredFails) {
    FaultyStore::Current()->FailOn("CreateAccount");
    Send(1, protocol::Register1Request{"one@example.com", "PlayerOne"});
    const auto reply = Take<protocol::Register1Reply>(1);
    // The first step does not create the account yet, so it still succeeds and supplies the salt;
    // the failure shows in the second step.
    ASSERT_EQ(Byte(reply.status), 2);
    Send(1, protocol::Register2Request{"PlayerOne", ClientHash("pw", reply.hash.salt)});
    EXPECT_EQ(Byte(Take<protocol::Register2Reply>(1).status), 0);
    EXPECT_FALSE(Store().FindAccountByName("PlayerOne").has_value());
}

TEST_F(StorageFailure, SignInThatCannotBeRecordedLeavesTheAccountAsItWas) {
    Register(1, "one@example.com", "PlayerOne", "pw");
    // Keeps a copy of the whole record, so the state after the failed sign-in can be compared with
    // it.
    const AccountRecord before = *Store().FindAccountByName("PlayerOne");
    FaultyStore::Current()->FailOn("AddGift");
    // Moves the time on so that a newly stored lastLogin would differ from the old one; at the
    // same time, a missing rollback could go unnoticed.
    clock_.Advance(std::chrono::hours(2));
    Login(1, "PlayerOne", "pw", protocol::LoginDoneStatus::TryLater);  // "try later"
    const AccountRecord after = *Store().FindAccountByName("PlayerOne");
    EXPECT_EQ(after.lastLogin, before.lastLogin);
    EXPECT_EQ(after.dailyDay, before.dailyDay);
    EXPECT_EQ(Store().GiftCount(after.id), 0);
    // Not signed in: the player services stay closed.
    Send(1, protocol::GiftNumRequest{});
    EXPECT_TRUE(NoReply());
}

TEST_F(StorageFailure, PasswordChangeThatCannotBeStoredKeepsTheOldPassword) {
    Register(1, "one@example.com", "PlayerOne", "old");
    Send(1, protocol::ResetPass1Request{"one@example.com", "PlayerOne"});
    ASSERT_EQ(Byte(Take<protocol::ResetPass1Reply>(1).status), 2);
    const std::string mail = TakeMail();
    // The phrase "code is " has 8 characters and is followed by the five digits of the code.
    const std::uint16_t code =
        static_cast<std::uint16_t>(std::stoi(mail.substr(mail.find("code is ") + 8, 5)));

    // Clearing the used code is part of the password change. If it fails, the new hash must be
    // undone too, or the old password below would be refused.
    FaultyStore::Current()->FailOn("ClearResetCode");
    Send(1, protocol::ResetPass3Request{"PlayerOne", std::string(32, 'B'), code});
    EXPECT_EQ(Byte(Take<protocol::ResetPass3Reply>(1).status), 5);
    Login(1, "PlayerOne", "old");
}

class Schema : public LogicTest {};

TEST_F(Schema, NewDatabasesGetEveryStepAndNewerFilesAreRefused) {
    // Ends the fixture's logic first, so that the test has the database file to itself.
    logic_.reset();
    {
        // The block closes this connection before the file is opened again below.
        SqliteDatabase db;
        ASSERT_TRUE(db.Open(options_.databasePath));
        SqliteStatement version = db.Prepare("PRAGMA user_version");
        ASSERT_TRUE(version.StepRow());
        EXPECT_EQ(version.Int(0), SchemaVersion());
    }
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.Open(options_.databasePath));
        // user_version is a number that SQLite keeps in the file for the application. 999 makes
        // the file look as if a later schema had written it.
        ASSERT_TRUE(db.Exec("PRAGMA user_version = 999"));
    }
    GameLogic logic(options_, logic_sender_, clock_);
    EXPECT_FALSE(logic.Ready());
    EXPECT_NE(logic.StartupError().find("newer"), std::string::npos) << logic.StartupError();
}

}  // namespace
}  // namespace server::logic_test
