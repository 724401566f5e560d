#pragma once
// The outcome of an outside service's dependency check (remote configuration, push messaging):
// whether the client could start and has what it needs to reach its service.
//   Available            ready to use
//   UnavailableMissing   no such service in this build or run (none provided, or no address set)
//   UnavailableInvalid   the service's address has a form the client does not support
//   UnavailableOther     the client could not start for another reason (a library would not set up)
enum class DependencyStatus { Available, UnavailableMissing, UnavailableInvalid, UnavailableOther };

// The outcome's name as written above ("UnavailableInvalid"), for the game's log lines.
const char* DependencyStatusName(DependencyStatus status);
