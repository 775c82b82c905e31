#pragma once
// The result and status bytes the rooms answer with, as the clients read them: 1 is success
// wherever a result byte leads, and create replies reserve 6 for "not enough ads points". The other
// failure codes are ours and only shown as numbers.
#include "core/protocol/LobbyMessages.h"

namespace server {

using protocol::CreateResult;       // tags 11, 12 and 34
using protocol::JoinFailure;        // tag 18
using protocol::LeaveStatus;        // tag 13
using protocol::RandomJoinFailure;  // tag 14
using protocol::SearchResult;       // tag 17
using protocol::StartResult;        // tag 19

}  // namespace server
