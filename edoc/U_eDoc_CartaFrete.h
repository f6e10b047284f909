#pragma once
// Freight letters of subcontracted CT-e on the trip and CT-e pages of both managers: the
// letters of the selection split into first prints and reprints, the reprint rule per user
// (a "Sem Valor" copy, or a valid one after the "Modo Rascunho." question), the emission
// record and the inbound invoices the database makes of them. The report itself and the
// dialogs are the screen's, handed in as callbacks.
#include <functional>
#include <string>
#include <vector>

namespace db {
class Database;
}

// The letter's number: the digits of the series followed by the CT-e number, as a number,
// in 13 digits ("1", 2345 -> "0000000012345").
std::string NumeroCartaFrete(const std::string& serie, double numero);

// The notices of the letter's three parts and its title lines: with a CIOT registration the
// transport-contract texts, without one the freight-letter texts.
struct TAvisosCartaFrete {
  std::vector<std::string> memo1, memo2, memo3;
  std::string contrato;  // the title label
  std::string rodoviario;  // the line under it
};
TAvisosCartaFrete AvisosCartaFrete(const std::string& registroCiot);

// One CT-e of the screen's selection.
struct TCTeCartaFrete {
  double idCte = 0;
  std::string numeroDocumento;
  std::string situacao;
  int formaEmissao = 1;
};

// A letter as the run and the report's record read it.
struct TCartaFreteLinha {
  double sequencial = 0;
  double idCte = 0;
  std::string numero;  // 13 digits
  std::string registroCiot;
};

class TCartaFrete {
public:
  struct Interface {
    // A warning box.
    std::function<void(const std::string&)> aviso;
    // Yes or No on "Reimpressão de Carta frete" with the "Modo Rascunho." box, which starts
    // ticked; the screen leaves in `rascunho` what the user left.
    std::function<bool(const std::string& texto, bool& rascunho)> confirmaReimpressao;
    // The letters to the printer (imprimir) or the preview, marked "Sem Valor" or not.
    std::function<void(const std::vector<TCartaFreteLinha>&, bool semValor, bool imprimir)> imprime;
  };

  explicit TCartaFrete(Interface ui, db::Database* banco = nullptr);

  // Prints (imprimir) or previews the letters of the selected CT-e. A CT-e in normal
  // emission that is not authorised is skipped with its warning; one in a contingency mode
  // gets its letter before authorisation; a subcontractor that is a carrier of the group
  // gives none. An emission is recorded only for letters that went to the printer, after
  // they did, all of a run in one transaction: a preview leaves a letter unprinted.
  void imprimeCartaFrete(const std::vector<TCTeCartaFrete>& selecao, bool imprimir);
  // After the documents dialog: the inbound invoice of every letter of the last run that
  // went to the printer for the first time, and of the reprinted ones that have none yet.
  void geraNotaEntradaCartaFrete();

  const std::vector<TCartaFreteLinha>& CartasNovas() const { return novas_; }
  const std::vector<TCartaFreteLinha>& CartasImpressas() const { return impressas_; }

private:
  std::vector<TCartaFreteLinha> Cartas(int chave);
  // One emission row per letter, in one transaction (the caller's when it has one).
  void RegistraEmissaoCartaFrete(const std::vector<TCartaFreteLinha>& cartas);
  void ReimprimeCartaFrete(bool imprimir);
  bool UsuarioReimprime();

  Interface ui_;
  db::Database* banco_;
  std::vector<TCartaFreteLinha> novas_, impressas_;
  bool novasImpressas_ = false;
};
