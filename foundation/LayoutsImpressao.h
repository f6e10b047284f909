#pragma once
// The print layouts that the plug-ins' print exports hand their arguments to,
// registered by routine name (ImprimeCertificadoSanitarioKalumbo,
// ImprimeNotaSaidaKalumbo …) by the units that draw them. An export passes
// the host's pointers unchanged.
//
// billingpatch's exports come in kinds that differ by what they pass (one
// form variable's address, or an owner or data set and a printer object); a
// layout registers with its kind, and an export reaches only a layout of its
// own kind. The screens of the library call the same exports by the name a
// configuration column holds, through the table of exports the plug-in
// registers here, looked up by name and kind.
#include <cstddef>
#include <functional>
#include <string>

using LayoutImpressao = std::function<void(void* formulario)>;
using LayoutImpressao2 = std::function<void(void* primeiro, void* segundo)>;

// The kinds of print export, by what the caller hands over.
enum class TipoImpressao {
  NotaSaida,               // address of the caller's issued-invoice form variable
  NotaSaidaAvulsaServico,  // service-invoice screen object, dot-matrix printer object
  Duplicata,               // address of the caller's issued-invoice form variable
  DuplicataEdoc,           // address of the document manager's form variable (it reads sql_impressao_duplicata and key 8)
  BoletoCliente,           // address of the titles data set variable, address of the printer variable
  BoletosBanco,            // as BoletoCliente
  NotaAvulsa,              // owner component, dot-matrix printer object
  NotaDevolucao,           // owner component, dot-matrix printer object
  CertificadoSanitario,    // address of the caller's certificate print form variable
  GuiaTransito,            // address of the caller's certificate print form variable
  NotaEntrada,             // address of the purchase-invoice list's form variable (no layout exported yet)
};

// 1 or 2: how many pointers an export of the kind passes.
int ArgumentosImpressao(TipoImpressao tipo);

// Registers (or replaces) the layout under its routine name. Without a kind
// it answers any one-argument export of that name (orderpatch's).
void RegistraLayoutImpressao(const std::string& rotina, LayoutImpressao layout);
void RegistraLayoutImpressao(const std::string& rotina, TipoImpressao tipo, LayoutImpressao layout);
void RegistraLayoutImpressao(const std::string& rotina, TipoImpressao tipo, LayoutImpressao2 layout);
// Removes it again (tests).
void RemoveLayoutImpressao(const std::string& rotina);
bool LayoutImpressaoRegistrado(const std::string& rotina);
// A layout of that kind is registered under the name.
bool LayoutImpressaoRegistrado(const std::string& rotina, TipoImpressao tipo);

// Runs the layout registered under the name with the pointers as given. A
// name nothing registered, or registered for another kind, raises a plain
// error naming the routine as not available yet.
void ImprimeLayout(const std::string& rotina, void* formulario);
void ImprimeLayout(const std::string& rotina, TipoImpressao tipo, void* formulario);
void ImprimeLayout(const std::string& rotina, TipoImpressao tipo, void* primeiro, void* segundo);
// The text of that error.
std::string TextoLayoutNaoDisponivel(const std::string& rotina);

// One print export of a plug-in: its exact name, its kind, the layout routine
// behind it and the exported function itself (the one of its kind's shape).
struct ExportacaoImpressao {
  const char* nome;
  TipoImpressao tipo;
  const char* rotina;
  void (*um)(void*);
  void (*dois)(void*, void*);
};

// The plug-in's table of print exports (its frame registers it when loaded).
// Entries must outlive the registration; a name registered again is replaced.
void RegistraExportacoesImpressao(const ExportacaoImpressao* tabela, std::size_t quantidade);
// Forgets one (tests).
void RemoveExportacaoImpressao(const std::string& nome);
// The export of this library under exactly that name, or null.
const ExportacaoImpressao* ExportacaoImpressaoPorNome(const std::string& nome);
// The export under that name when it is of that kind and a layout of the kind
// stands behind it: what a screen may call. Null otherwise.
const ExportacaoImpressao* ExportacaoImpressaoDisponivel(const std::string& nome, TipoImpressao tipo);
