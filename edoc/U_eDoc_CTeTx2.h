#pragma once
// The document text of one CT-e (freight bill): the main group between
// "incluirCTe" and "salvarCTe" and its part groups, each block framed by
// "incluir<block>" and "salvar<block>", written with the TX2 line rules from
// the CT-e row (TALVO_FIS.V_CTE), its child tables and the company's
// parameters. The layout version (2.00, 3.00, 4.00) follows the row's
// VERSAO_MODAL. Both document managers build the text the same way; the
// checks that run before a CT-e is sent live here too.
#include <functional>
#include <string>
#include <vector>

// One CT-e being processed.
struct TCTe {
  int id_cte = 0;
  std::vector<std::string> CTe;  // the document text, one line per element
  std::string chave_acesso;      // the 44-digit access key
  std::string descricaoFormaEmissao;
  std::string situacao;
  std::string descricao_situacao;
};

// A line of the screen's processing log: its text and colour (0 black,
// 255 red, as the manager screen's log takes them).
using LogCTe = std::function<void(const std::string& texto, int cor)>;

// Fills cte.CTe with a new text and cte.chave_acesso with the key it carries,
// then stores the text (GravaTx2CTe). On entry cte.chave_acesso is the key
// of the selected CT-e (the row's own key when empty); it feeds the
// technical responsible's hash (as the NF-e's: Base64 of the SHA-1 of the
// CSRT setting and the key), sent only when the company's
// ENVIA_HASH_RESP_TECNICO is 1. Raises "Atenção! A Chave de acesso não foi
// gerada corretamente!" when the row gives no key (no row, or no
// VERSAO_MODAL); a database error of a query propagates. A failure to store
// the text is written in red through `log` and does not stop the send.
void MontaTx2CTe(TCTe& cte, const LogCTe& log = {});

// Stores the text as ARQUIVO_TX2 of the CT-e (lines joined by CR LF).
// Raises on a database failure.
void GravaTx2CTe(const TCTe& cte);
// What MontaTx2CTe stores the text with: GravaTx2CTe; tests replace it.
std::function<void(const TCTe&)>& GravadorTx2CTe();

// The checks before a CT-e is sent: a CT-e without vehicle is noted (black)
// and still passes; a vehicle capacity over 6 characters, a wrong plate or
// owner state, and the missing ICMS base, rate or value of CST 00, 20 and 60
// (a reduction rate of "0.00" too) are written in red and fail. Never raises.
bool ValidaCamposCTe(const std::string& chave, int id_cte, const LogCTe& log);

// True for an empty text, one of the 27 state abbreviations or "FN".
bool UFValida(const std::string& uf);
