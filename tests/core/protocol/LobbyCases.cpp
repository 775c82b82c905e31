/*
 * Builds the codec rows for creating, searching, joining, leaving and starting rooms, including
 * rooms with a robot. Larger payloads are filled field by field first, and the table at the end
 * pairs them with their bytes. Refused or failed replies carry only their result byte, so their
 * other fields stay at their defaults or zero for the read-back to compare equal. Two payloads end
 * in a list without a count and therefore also name the lengths at which a cut is still complete.
 */
#include "core/protocol/LobbyMessages.h"
#include "tests/core/protocol/CodecCase.h"

namespace protocol_test {

std::vector<CodecCase> LobbyCases() {
    using namespace protocol;
    const std::string ab = "00000004 6100 6200 ";
    const std::string Na = "00000004 4E00 6100 ";
    const std::string zero = "00000002 3000 ";

    NewGameReply created;
    created.result = CreateResult::Created;
    created.roomID = 7;
    created.color = 3;
    created.password = "0";
    // 258 is 0102 in hex; its two bytes differ, so swapped bytes would show.
    created.boardShape = 258;
    created.boardSize = 1;
    created.capacity = 4;
    created.timer = 30;
    // Scores take one signed byte, so -2 is written as FE and 3 as 03.
    created.minScore = -2;
    created.maxScore = 3;
    created.adsPoints = 5;
    NewGameReply noPoints;
    noPoints.result = CreateResult::NotEnoughAdsPoints;

    RobotMatchReply robot;
    robot.result = CreateResult::Created;
    robot.roomID = 9;
    robot.color = 2;
    robot.boardShape = 258;
    robot.boardSize = 2;
    robot.timer = 20;
    robot.minScore = -1;
    robot.maxScore = 2;
    robot.robotID = 0xFFFE;
    robot.robotName = "Na";
    robot.robotColor = 5;
    robot.whosTurnID = 0x11;
    robot.adsPoints = 4;
    // Shared by the created and rematch rows, whose payloads both extend RobotMatchReply and write
    // the same fields.
    const std::string robotBytes =
        "01 | 0009 | 0002 | 0102 | 02 | 14 | FF | 02 | FFFE | " + Na + "| 0005 | 0011 | 04";
    NewGamePcReply robotCreated;
    // Assigning through the base reference fills the shared fields while the object keeps its own
    // payload type, from which Case takes the tag.
    static_cast<RobotMatchReply&>(robotCreated) = robot;
    NewGamePcReply robotRefused;
    robotRefused.result = CreateResult::BadCriteria;
    RematchPcReply rematch;
    static_cast<RobotMatchReply&>(rematch) = robot;
    RematchPcReply noRobotRoom;
    noRobotRoom.result = CreateResult::NoRobotRoom;

    JoinRoomRequesterNotice joined;
    joined.roomID = 7;
    joined.leaderID = 17;
    joined.boardShape = 258;
    joined.boardSize = 1;
    joined.timer = 30;
    joined.minScore = -2;
    joined.maxScore = 3;
    joined.capacity = 4;
    joined.status = 1;
    joined.color = 4;
    // The fixed part is 14 bytes: four 2-byte fields and six 1-byte ones in the order roomID,
    // leaderID, boardShape, boardSize, timer, minScore, maxScore, capacity, status, color.
    const std::string joinedHead = "0007 | 0011 | 0102 | 01 | 1E | FE | 03 | 04 | 01 | 0004 ";
    // Copied before the members are added, so this one ends after the fixed part.
    JoinRoomRequesterNotice alone = joined;
    // Each member takes 21 bytes here: 2 for the number, 8 for the two-character name, 2, 4, 2 and
    // 2 for the next four fields, and 1 for the last.
    joined.members = {{17, "Na", 2, 1000, 7, 8, 0}, {18, "ab", 3, 0, 1, 0, 0}};

    RoomSearchRequest byNumber;
    byNumber.form = SearchForm::ByNumber;
    byNumber.roomID = 7;
    RoomSearchRequest byBoard;
    byBoard.form = SearchForm::ByBoard;
    // The wildcards are ordinary field values on the wire: FFFF for the shape, 00 for the
    // dimension and 00FF for the size, which takes two bytes here although it takes one in the
    // room replies.
    byBoard.boardShapeIndx = RoomSearchRequest::kAnyShape;
    byBoard.dimention = SearchDimension::Any;
    byBoard.boardSizeIndx = RoomSearchRequest::kAnySize;
    RoomSearchReply found{SearchResult::Found, {{7, 258, 1, 2, 4, 0, "Na", 30, -2, 3}}};

    StartGameReply started{StartResult::Started, 258, 1, 17};

    // The numbers in braces are the complete cuts. For the joined room they are 14, with no
    // members, and 35, which is 14 plus one member of 21. For the search it is 1, a result byte
    // followed by no rooms. The notice about another player has its one-byte field before the
    // four-byte one, unlike a member entry, where that byte comes last.
    return {
        Case("new room request", NewGameRequest{4, 258, 1, "0", 30, -2, 3},
             "04 | 0102 | 01 | " + zero + "| 1E | FE | 03"),
        Case("new room created", created,
             "01 | 0007 | 0003 | " + zero + "| 0102 | 01 | 04 | 1E | FE | 03 | 05"),
        Case("new room without ads points", noPoints, "06"),
        Case("robot room request", NewGamePcRequest{258, 2, 1, 20, -1, 2}, "0102 | 02 | 01 | 14 | FF | 02"),
        Case("robot room created", robotCreated, robotBytes),
        Case("robot room refused", robotRefused, "02"),
        Case("rematch request", RematchPcRequest{2}, "02"),
        Case("rematch created", rematch, robotBytes),
        Case("rematch without a robot room", noRobotRoom, "05"),
        Case("leave request", LeaveRoomRequest{}, ""),
        Case("leave reply", LeaveRoomReply{LeaveStatus::Left, 17, 18}, "01 | 0011 | 0012"),
        Case("random join request", RandomRoomRequest{}, ""),
        Case("random join all full", RandomRoomReply{RandomJoinFailure::AllFull}, "01"),
        Case("joined with two members", joined,
             joinedHead + "| 0011 " + Na + "0002 000003E8 0007 0008 00 | 0012 " + ab +
                 "0003 00000000 0001 0000 00",
             {14, 35}),
        Case("joined alone", alone, joinedHead),
        Case("another player joined", JoinRoomPlayersNotice{18, "ab", 3, 0, 1000, 1, 2},
             "0012 | " + ab + "| 0003 | 00 | 000003E8 | 0001 | 0002"),
        Case("search by number", byNumber, "00 | 0007"),
        Case("search by board, any", byBoard, "01 | FFFF | 00 | 00FF"),
        Case("search found", found, "01 | 0007 0102 01 02 04 00 " + Na + "1E FE 03", {1}),
        Case("search failed", RoomSearchReply{SearchResult::Failed, {}}, "00"),
        Case("join request", JoinRoomRequest{7, "12"}, "0007 | 00000004 3100 3200"),
        Case("join wrong password", JoinRoomReply{JoinFailure::WrongPassword}, "02"),
        Case("start request", StartGameRequest{7}, "0007"),
        Case("started", started, "01 | 0102 | 01 | 0011"),
        Case("start refused", StartGameReply{StartResult::Refused, 0, 0, 0}, "00"),
    };
}

}  // namespace protocol_test
