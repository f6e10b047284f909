#pragma once
// The second connection the login dialogs use to prove a user and password.
#include <string>

#include "platform/db/Database.h"

// Connects login with the main database object's parameters and the given
// user and password; any failure counts as a wrong password. The password is
// removed from login's parameters afterwards either way.
bool ConectaLoginConfirmacao(db::Database& login, const std::string& usuario, const std::string& senha);
