/*
 * Holds the payment kinds each bank offers and applies the chosen one to the modality row. A bank
 * number selects a list, a caption is turned into its position in that list, and the position
 * gives the code that is stored and that drives the changes to the other fields. Applying a kind
 * runs in three steps whose order matters: defaults for the bank, then rules for the code, then
 * final clearing that may undo a default. Some values are written only while the row is being
 * inserted, so that editing keeps what the user entered, and others in either state. Supplier data
 * and bank names are read from the database along the way.
 */
#include "finance/ModalidadeFormas.h"

#include <QString>
#include <initializer_list>
#include <memory>

#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

const std::vector<TFormaLancamento> kBrasil = {
    {"Crédito em Conta Corrente", "01"},
    {"Crédito Administrativo", "02"},
    {"DOC/TED - Documento de Crédito", "03"},
    {"Cartão Salário", "04"},
    {"Crédito em Conta Poupança", "05"},
    {"OP à disposição", "10"},
    {"Liquidação de Títulos do próprio Banco", "30"},
    {"Pagamento de Títulos de outros Bancos", "31"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"},
    {"Tributo - DARF Simples", "18"},
    {"Tributo - DARJ", "21"},
    {"Tributo - GARE-SP ICMS", "22"},
    {"Tributo - GARE-SP DR", "23"},
    {"Tributo - GARE-SP ITCMD", "24"}};

// The position in this list carries meaning: entries 5 to 14, "16" to "27", are the ones whose
// favoured party's name and person type are cleared at the end of EscolheForma. Inserting or
// moving an entry shifts that range.
const std::vector<TFormaLancamento> kReal = {
    {"Crédito em Conta Corrente", "01"},
    {"Cheque Pagamento / Administrativo", "02"},
    {"DOC / TED", "03"},
    {"Recibo (OP à Disposição)", "10"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"},
    {"Tributo - DARF Simples", "18"},
    {"Pagamento com Autenticação", "20"},
    {"Tributo - GARE SP ICMS", "22"},
    {"Tributo - GARE SP DR", "23"},
    {"Tributo - GARE SP ITCMD", "24"},
    {"Tributo - IPVA SP", "25"},
    {"Tributo - Licenciamento SP", "26"},
    {"Tributo - DPVAT SP", "27"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"Pagamento de Títulos de Outros Bancos", "31"},
    {"TED - Outra Titularidade", "41"},
    {"TED - Mesma Titularidade", "43"}};

// The first six entries, positions 0 to 5, are the kinds that are not taxes, and EscolheForma
// clears the contributor by that position. A new kind that is not a tax must go before the taxes
// and the limit must move with it.
const std::vector<TFormaLancamento> kUnibanco = {
    {"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01"},
    {"Crédito em Conta Corrente do Unibanco", "02"},
    {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03"},
    {"Ordem Pagamento/Cheque Administrativo", "04"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"Pagamento de Títulos de Outros Bancos", "31"},
    {"Tributo - DARF Simples", "05"},
    {"Tributo - DARF Normal", "06"},
    {"Tributo - GPS (Guia da Previdência Social)", "07"}};

// These codes have three digits and are compared as text, so the leading zero must be kept.
const std::vector<TFormaLancamento> kCitibank = {
    {"DOC COMPE", "071"},
    {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072"},
    {"Cheque administrativo", "073"},
    {"Pagamento de título bancário (Ficha de Compensação)", "081"},
    {"TED (novo)", "083"}};

const std::vector<TFormaLancamento> kItau = {
    {"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"},
    {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02"},
    {"DOC \"C\"", "03"},
    {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"},
    {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"},
    {"DOC \"D\"", "07"},
    {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10"},
    {"PAGAMENTO DE CONCESSIONÁRIAS", "13"},
    {"DARF NORMAL", "16"},
    {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"},
    {"DARF SIMPLES", "18"},
    {"IPTU", "19"},
    {"GARE - SP ICMS", "22"},
    {"IPVA", "25"},
    {"DPVAT", "27"},
    {"GR-PR - COM CÓDIGO DE BARRAS", "28"},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"},
    {"TED - OUTRO TITULAR", "41"},
    {"TED - MESMO TITULAR", "43"},
    {"CARTÃO SALÁRIO", "60"},
    {"PIX TRANSFERÊNCIA", "45"},
    {"PIX QR-CODE", "47"}};

// Sorted; the stored captions carry the list's trailing tab.
const std::vector<TFormaLancamento> kBradesco = {
    {"Cadastro de favorecidos\t", "99"},
    {"Cartão Salário\t", "04"},
    {"Cheque Pagamento / Administrativo\t", "02"},
    {"Crédito em Conta Corrente\t", "01"},
    {"Crédito em Conta Poupança\t", "05"},
    {"Débito em Conta Corrente\t", "50"},
    {"Depósito Judicial em Conta Corrente\t", "71"},
    {"Depósito Judicial em Poupança\t", "72"},
    {"DOC/TED\t", "03"},
    {"Extrato de Conta Corrente\t", "40"},
    {"Extrato de Conta Investimento\t", "73"},
    {"Extrato para Gestão de Caixa\t", "70"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"OP à Disposição\t", "10"},
    {"Pagamento com Autenticação\t", "20"},
    {"Pagamento de Contas e Tributos com Código de Barras\t", "11"},
    {"Pagamento de Títulos de Outros Bancos", "31"},
    {"Pix QR-CODE", "47"},
    {"Pix Transferência", "45"},
    {"TED - Mesma Titularidade \t", "43"},
    {"TED - Outra Titularidade \t", "41"},
    {"TED para Transferência de Conta Investimento\t", "44"},
    {"Tributo - DARF Normal\t", "16"},
    {"Tributo - DARF Simples\t", "18"},
    {"Tributo - DARJ\t", "21"},
    {"Tributo - DPVAT\t", "27"},
    {"Tributo - GARE-SP DR\t", "23"},
    {"Tributo - GARE-SP ICMS\t", "22"},
    {"Tributo - GARE-SP ITCMD\t", "24"},
    {"Tributo - GPS (Guia da Previdência Social)\t", "17"},
    {"Tributo - IPTU - Prefeituras\t", "19"},
    {"Tributo - IPVA\t", "25"},
    {"Tributo - Licenciamento\t", "26"}};

// The account credit must stay first: position 0 is what keeps EscolheForma from restoring the
// supplier's registered bank.
const std::vector<TFormaLancamento> kSantander = {
    {"Crédito em Conta Corrente", "01"},
    {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03"},
    {"Crédito em Conta Poupança", "05"},
    {"Ordem de Pagamento/Recibo", "10"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"},
    {"Tributo - DARF Simples", "18"},
    {"Caixa \"Autenticação\"", "20"},
    {"Tributo - GARE SP ICMS", "22"},
    {"Tributo - GARE SP DR", "23"},
    {"Tributo - GARE SP ITCMD", "24"},
    {"Tributo - IPVA SP, RS e MG", "25"},
    {"Tributo - LICENCIAMENTO SP, RS e MG", "26"},
    {"Tributo - DPVAT SP, RS e MG", "27"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"Liquidação de Títulos outros Bancos", "31"},
    {"Ordem de Crédito por Teleprocessamento - OCT", "35"}};

// Gives FormasLancamento something to refer to for a bank without a list, so its callers see an
// empty list and need no special case.
const std::vector<TFormaLancamento> kNenhuma;

// Blanks count as empty, so a Pix key made only of spaces is still replaced by the supplier's.
bool Vazio(const db::Field& f) { return f.IsNull() || QString::fromStdString(f.AsString()).trimmed().isEmpty(); }

// The code and the id point to the same payment parameter, so they are cleared together.
const char* const kCodigoPagamento[] = {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"};
const char* const kContribuinte[] = {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"};
// The bank is left out on purpose of this group: clearing it keeps the supplier's bank, while
// LimpaBanco empties the bank as well.
const char* const kConta[] = {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                              "DIGITO_CONTA_FORNECEDOR"};

// A column the row lacks is skipped, so one list can serve rows with different columns. This form
// takes the named groups above, the next one lists written at the call.
template <size_t N>
void Limpa(db::DataSet& m, const char* const (&campos)[N]) {
  for (const char* c : campos)
    if (db::Field* f = m.FindField(c)) f->Clear();
}
void Limpa(db::DataSet& m, std::initializer_list<const char*> campos) {
  for (const char* c : campos)
    if (db::Field* f = m.FindField(c)) f->Clear();
}
void LimpaBanco(db::DataSet& m) {
  Limpa(m, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO"});
  Limpa(m, kConta);
}
// Writes in any state of the row, and a null value is written too, which replaces what was there.
void Poe(db::DataSet& m, const char* campo, const db::Value& v) { m.FieldByName(campo).SetValue(v); }

// Without a supplier there is no lookup and the result is a null value.
db::Value Fornecedor(const TContextoForma& c, const char* campo) {
  if (c.fornecedor.IsNull()) return {};
  return BuscaCampo("TALVO_MAT.FORNECEDOR", campo, "CODIGO_FORNECEDOR", c.fornecedor);
}

// Key and type are each taken from the supplier only when blank, so a key already on the row
// survives choosing the kind again. A Pix transfer needs no account or QR code, so both are
// emptied.
void PixTransferencia(db::DataSet& m, const TContextoForma& c, bool itau) {
  if (Vazio(m.FieldByName("CHAVE_PIX"))) Poe(m, "CHAVE_PIX", Fornecedor(c, "CHAVE_PIX"));
  if (Vazio(m.FieldByName("TIPO_CHAVE"))) Poe(m, "TIPO_CHAVE", Fornecedor(c, "TIPO_CHAVE"));
  LimpaBanco(m);
  Limpa(m, {"PIX_QRCODE"});
  // Written while editing too, unlike the default for insertion. Bradesco passes false and keeps
  // its own purpose code.
  if (itau) Poe(m, "FINALIDADE_DOC", db::Value("20"));
}

// The counterpart of the transfer: key and type are cleared and PIX_QRCODE is left as it is.
void PixQrCode(db::DataSet& m, bool itau) {
  LimpaBanco(m);
  Limpa(m, {"TIPO_CHAVE", "CHAVE_PIX"});
  if (itau) Poe(m, "FINALIDADE_DOC", db::Value("20"));
}

}  // namespace

// The references are to lists that live as long as the program, so callers may hold them.
const std::vector<TFormaLancamento>& FormasLancamento(int banco) {
  switch (banco) {
    case 1: return kBrasil;
    case 33: return kSantander;
    case 237: return kBradesco;
    case 341: return kItau;
    case 356: return kReal;
    case 409: return kUnibanco;
    case 745: return kCitibank;
    default: return kNenhuma;
  }
}

// The caption must match to the last character, trailing tab included. "Crédito em Conta Corrente"
// without a tab gives 0 for bank 1 but -1 for bank 237, and EscolheForma ignores a -1.
int IndiceForma(int banco, const std::string& descricao) {
  const std::vector<TFormaLancamento>& l = FormasLancamento(banco);
  for (size_t i = 0; i < l.size(); ++i)
    if (descricao == l[i].descricao) return static_cast<int>(i);
  return -1;
}

// Takes the first bank present: the one saved on the modality, the supplier's own, then that of
// the supplier's active account with the lowest id. With active accounts 12 and 15, account 12
// decides. A title whose supplier has no bank at all gives 0, and null is left for a title that is
// not found.
db::Value BancoFornecedorPadrao(const db::Value& titulo, const db::Value& modalidade) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG #6018 */ COALESCE((SELECT M.CODIGO_BANCO_FORNECEDOR FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE M"
      "   WHERE M.ID_TITULO_PAGAR_MODALIDADE = :MODALIDADE), F.CODIGO_BANCO,"
      "  (SELECT CE.CODIGO_BANCO FROM TALVO_FIN.CONTA_CORRENTE_ENTIDADE CE WHERE CE.ID_CONTA_CORRENTE_ENTIDADE ="
      "    (SELECT MIN(C2.ID_CONTA_CORRENTE_ENTIDADE) FROM TALVO_FIN.CONTA_CORRENTE_ENTIDADE C2"
      "      WHERE C2.ID_ENTIDADE = F.ID_ENTIDADE AND C2.ATIVA = 1)), 0) BANCO"
      " FROM TALVO_FIN.TITULO_PAGAR T JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
      " WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO");
  // While a row is being inserted the id may be null; it then matches no saved modality and the
  // supplier's bank is used.
  q.ParamByName("MODALIDADE").SetValue(modalidade);
  q.ParamByName("TITULO").SetValue(titulo);
  q.Open();
  return q.IsEmpty() ? db::Value() : q.Fields(0).Value();
}

// Only digits are counted, so punctuation does not matter: 00.000.000/0000-00 has 14 digits and
// gives "J". Every other count, including a null document, gives "F".
std::string TipoPessoaFavorecido(const db::DataSet& m) {
  const db::Field& documento = m.FieldByName("CNPJ_CPF_FAVORECIDO");
  int digitos = 0;
  if (!documento.IsNull())
    for (char ch : documento.AsString()) digitos += ch >= '0' && ch <= '9';
  return digitos == 14 ? "J" : "F";
}

TResultadoForma EscolheForma(int banco, int indice, db::DataSet& m, const TContextoForma& c) {
  TResultadoForma r;
  const std::vector<TFormaLancamento>& lista = FormasLancamento(banco);
  // Covers a caption that was not found (-1) and a bank without a list; the row is not touched.
  if (indice < 0 || indice >= static_cast<int>(lista.size())) return r;
  const db::Field& pagador = m.FieldByName("CODIGO_BANCO_MODALIDADE");
  // For bank 1 the paying bank on the row must also be 1, otherwise nothing is changed.
  if (banco == 1 && (pagador.IsNull() || pagador.AsFloat() != 1)) return r;
  const bool inserindo = m.State() == db::DataSetState::Insert;
  const std::string codigo = lista[static_cast<size_t>(indice)].codigo;
  // Used for defaults: outside insertion it does nothing, so values already saved survive a change
  // of kind. Rules that must hold in either state call Poe or Limpa directly.
  auto naInsercao = [&](const char* campo, const db::Value& v) {
    if (inserindo) Poe(m, campo, v);
  };

  // Prologue.
  switch (banco) {
    case 1:
      Limpa(m, kCodigoPagamento);
      naInsercao("TIPO_PESSOA_FAVORECIDO", db::Value(TipoPessoaFavorecido(m)));
      // Only a starting value, which the rules for the code below may replace: kind "16" ends an
      // insertion with "98".
      naInsercao("FINALIDADE_DOC", db::Value("20"));
      break;
    case 356:
      Limpa(m, kCodigoPagamento);
      naInsercao("TIPO_PESSOA_FAVORECIDO", db::Value(TipoPessoaFavorecido(m)));
      // Does not last for every kind: the transfer and cheque kinds clear it again in the rules
      // below.
      naInsercao("TIPO_CONTRIBUINTE", db::Value(2));
      naInsercao("FINALIDADE_DOC", db::Value("20"));
      break;
    case 409:
      Limpa(m, kCodigoPagamento);
      naInsercao("TIPO_PESSOA_FAVORECIDO", db::Value(TipoPessoaFavorecido(m)));
      naInsercao("CODIGO_COMPENSACAO", db::Value("5"));
      break;
    case 745:
      Limpa(m, kCodigoPagamento);
      Limpa(m, {"FINALIDADE_DOC", "CODIGO_COMPENSACAO"});
      naInsercao("TIPO_PESSOA_FAVORECIDO", db::Value(TipoPessoaFavorecido(m)));
      break;
    case 341:
    case 237:
      naInsercao("TIPO_PESSOA_FAVORECIDO", db::Value(TipoPessoaFavorecido(m)));
      naInsercao("TIPO_CONTRIBUINTE", db::Value(2));
      naInsercao("FINALIDADE_DOC", db::Value(banco == 341 ? "20" : "01"));
      break;
    case 33:
      Limpa(m, kCodigoPagamento);
      // Another kind gives back the bank the supplier is registered with (the first kind forces 33).
      if (indice != 0 && !pagador.IsNull() && pagador.AsFloat() == 33) {
        // Asked only when the paying bank is 33, and null when the title is not found; the row
        // then keeps its present bank.
        const db::Value b = BancoFornecedorPadrao(c.titulo, m.FieldByName("ID_TITULO_PAGAR_MODALIDADE").Value());
        if (!b.IsNull()) {
          Poe(m, "CODIGO_BANCO_FORNECEDOR", b);
          // The name is looked up with the code so that the two stay in step.
          Poe(m, "BANCO_CREDITO", BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", b));
        }
      }
      naInsercao("FINALIDADE_DOC", db::Value("20"));
      break;
  }

  // Mapping.
  Poe(m, "MODALIDADE_PAGAMENTO", db::Value(codigo));
  auto codigoEm = [&](std::initializer_list<const char*> l) {
    for (const char* x : l)
      if (codigo == x) return true;
    return false;
  };
  switch (banco) {
    case 1:
      if (codigo == "01") Poe(m, "CODIGO_BANCO_FORNECEDOR", db::Value(1));
      // The account goes but the agency stays, unlike kind "10", which empties bank, agency and
      // account.
      if (codigo == "02") Limpa(m, {"CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
      if (codigoEm({"01", "02", "03", "04"})) Limpa(m, kContribuinte);
      // Overrides the "20" just set and also applies while editing, whereas the tax and slip kinds
      // below set "98" only on insertion.
      if (codigo == "04") Poe(m, "FINALIDADE_DOC", db::Value("30"));
      if (codigo == "05") naInsercao("FINALIDADE_DOC", db::Value("20"));
      if (codigo == "10") LimpaBanco(m);
      if (codigoEm({"30", "31", "11", "16", "17", "18", "21", "22", "23", "24"})) naInsercao("FINALIDADE_DOC", db::Value("98"));
      if (codigo == "18") {
        naInsercao("CODIGO_RECEITA_TRIBUTO", db::Value("6106"));
        naInsercao("VALOR_RECEITA_BRUTA_ACUMULADA", db::Value(0));
      }
      break;
    case 356:
      if (codigoEm({"01", "10"})) Poe(m, "CODIGO_BANCO_FORNECEDOR", db::Value(356));
      // Kind "10" appears in both lines: it gets bank 356 but loses the account number, and its
      // agency is kept.
      if (codigoEm({"02", "10"})) Limpa(m, {"CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
      // Removes the contributor type 2 that the defaults have just written during insertion, so it
      // remains only for kinds outside this list, such as "11" and "16".
      if (codigoEm({"01", "02", "03", "10", "31", "41", "43"})) Limpa(m, kContribuinte);
      if (codigo == "11") {
        const db::Field& fgts = m.FieldByName("PAGAMENTO_FGTS");
        // Only an explicit 0 in PAGAMENTO_FGTS gives "98"; a null field or another number gives
        // "22".
        naInsercao("FINALIDADE_DOC", db::Value(!fgts.IsNull() && fgts.AsFloat() == 0 ? "98" : "22"));
      }
      if (codigoEm({"16", "17", "18", "22", "23", "24", "25"})) naInsercao("FINALIDADE_DOC", db::Value("22"));
      if (codigo == "18") {
        naInsercao("CODIGO_RECEITA_TRIBUTO", db::Value("6106"));
        naInsercao("VALOR_RECEITA_BRUTA_ACUMULADA", db::Value(0));
      }
      // Unlike the taxes above, these two get "22" while editing as well.
      if (codigoEm({"26", "27"})) Poe(m, "FINALIDADE_DOC", db::Value("22"));
      if (codigo == "27") Poe(m, "NUMERO_PARCELA_NOTIFICACAO", db::Value("5"));
      if (codigoEm({"30", "31"})) Poe(m, "FINALIDADE_DOC", db::Value("98"));
      break;
    case 409:
      // Goes by position, not code: 0 to 5 are "01" to "04", "30" and "31". The code "05" is a tax
      // here and sits at position 6.
      if (indice <= 5) Limpa(m, kContribuinte);
      if (codigoEm({"01", "02"})) naInsercao("FINALIDADE_DOC", db::Value("2"));
      if (codigo == "02") naInsercao("CODIGO_COMPENSACAO", db::Value("5"));
      if (codigoEm({"02", "03", "04"})) Poe(m, "CODIGO_BANCO_FORNECEDOR", db::Value(409));
      if (codigo == "03") Limpa(m, {"FINALIDADE_DOC"});
      if (codigo == "04") naInsercao("FINALIDADE_DOC", db::Value("7"));
      if (codigo == "31") Poe(m, "FINALIDADE_DOC", db::Value("9"));
      // The taxes put the contributor back with fixed values in either state, overwriting what the
      // row held.
      if (codigoEm({"05", "06", "07"})) {
        Poe(m, "TIPO_CONTRIBUINTE", db::Value("1"));
        Poe(m, "FINALIDADE_DOC", db::Value("6"));
      }
      if (codigo == "05") naInsercao("CODIGO_RECEITA_TRIBUTO", db::Value("6106"));
      break;
    case 745:
      // The branch belongs to the administrative cheque alone, so every other kind empties it.
      if (codigo != "073") Limpa(m, {"CODIGO_FILIAL"});
      break;
    case 341:
      // Agency and account are emptied while the supplier's bank stays on the row.
      if (codigoEm({"02", "10"})) Limpa(m, kConta);
      // The comma keeps both actions under the one if: the row is prepared and the caller is told
      // through the result that a Pix kind was chosen.
      if (codigo == "45") PixTransferencia(m, c, true), r.ativaPix = true;
      if (codigo == "47") PixQrCode(m, true), r.ativaPix = true;
      break;
    case 237:
      if (codigo == "02") Limpa(m, kConta);
      // Passing false leaves the purpose code alone, so an insertion keeps the "01" from the
      // defaults.
      if (codigo == "45") PixTransferencia(m, c, false), r.ativaPix = true;
      if (codigo == "47") PixQrCode(m, false), r.ativaPix = true;
      break;
    case 33:
      if (codigo == "01") {
        Poe(m, "CODIGO_COMPENSACAO", db::Value("000"));
        const db::Field& favorecido = m.FieldByName("CODIGO_BANCO_FORNECEDOR");
        // A null bank counts as another bank. The message only informs, and the kind is applied
        // whatever follows.
        if (favorecido.IsNull() || favorecido.AsFloat() != 33) {
          LibraryApplication().MessageBox(
              "Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para efetuar o pagamento!!",
              ".:: Somente Transferência Bancária ::.", ui::MB_ICONINFORMATION);
          // Only the bank changes: the supplier's agency and account stay for the kind chosen next,
          // which gives the supplier's own bank back.
          Poe(m, "CODIGO_BANCO_FORNECEDOR", db::Value(33));
          Poe(m, "BANCO_CREDITO", BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", db::Value(33)));
        }
      }
      if (codigo == "03") Poe(m, "CODIGO_COMPENSACAO", db::Value("700"));
      // Clears the account only; the bank restored by the defaults for this kind remains.
      if (codigo == "10") Limpa(m, kConta);
      break;
  }

  // Epilogue.
  if ((banco == 341 || banco == 237) && codigo != "16") Limpa(m, kCodigoPagamento);
  // Set for every Itaú kind that gets past the checks at the top, not only for Pix.
  if (banco == 341) r.escondeCreditoItau = true;
  // Must come after the defaults: an insertion has just written "J" or "F" there, and for
  // positions 5 to 14 of the list it has to go again. Position 4, kind "11", keeps both fields.
  if (banco == 356 && indice >= 5 && indice <= 14) Limpa(m, {"RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO"});
  // Warns only, after the row has been changed, and does not undo the choice. With an observation
  // on the title, kind "30" warns and "03" does not; an observation of blanks counts as none.
  if (banco == 33 && !codigoEm({"01", "03", "05", "10", "20"}) &&
      !QString::fromStdString(c.observacaoPagFor).trimmed().isEmpty())
    ui::MessageDlg("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o "
                   "envio.\nPor Favor verificar.",
                   ui::mtWarning, ui::mbOK);
  return r;
}
