#pragma once
// What runs when a plug-in is loaded, when the host hands over its session
// (DBSync) and before the host unloads it (LibExit). Both plug-ins share it;
// each links its own copy, so each has its own singletons.
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace frame {

// The load step: creates the singletons and sets the format settings.
void IniciaBiblioteca();
// orderpatch's load step: F_PesquisaGlobal, F_PesquisaGlobal2,
// F_PesquisaGlobal5, F_PesquisaGlobalXE, F_Erro, DataModule_Library.
void IniciaBibliotecaPedidos();

// Takes over the host's session: closes the datasets, attaches the handle,
// rebuilds the connection parameters from the session rows (and deletes them),
// sets the language. Exceptions leave towards the host.
void DBSync(db::Connection* handle);

// Frees the singletons; the host calls it last.
void LibExit();
// orderpatch's: the same six, in the order they were created.
void LibExitPedidos();

// Destroys the application object and what it still owns (screens left
// open); runs when the library is unloaded.
void LiberaAplicacao();

// Reads the "*BDE*" rows of TALVO.TALVO_SESSION in N_VALUE order as
// "NAME=value" lines, and deletes them (no commit of its own).
std::vector<std::string> LeParametrosSessao(db::Database& database);

// State the diagnostic export reports: one "PARAM:<line>" per connection
// parameter, then "LANGUAGE:<n>".
std::string EstadoBiblioteca();
// Opens a connection of its own from Database1's parameters, with the data
// module's after-connect steps, and reports "COMPANY:<n>" of that session.
std::string EmpresaConexaoPropria();

// The neighbours the screens reach through factories, openers and installers,
// one line "name=instalado" or "name=vazio" each: what the loaded library
// itself has filled.
std::string GanchosInstalados();

// The document manager's NF-e page for one note (its TALVO_NFE.NOTA_FISCAL
// identifier), as the ERP's own invoice screens open it: shown modally for the
// note's company; "SITUACAO:<letter>" after it closed, or "ERRO:<reason>".
std::string GerenciaNFe(const std::string& idNotaFiscal);

}  // namespace frame
