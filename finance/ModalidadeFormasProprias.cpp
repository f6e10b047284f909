/*
 * Turns a payment kind code into a page layout for two banks' pages, and supplies the captions and
 * codes the clerk picks from. Each layout function fills a fresh result through small lambdas for
 * sheets, locks and defaults, and one branch per code combines them. The same branches serve two
 * moments told apart by abertura: a choice may write the row, while an opening mostly just
 * describes the page. The row's state is tested before every write. The caller still has to apply
 * the returned maps and run the edit exit or click they ask for.
 */
#include "finance/ModalidadeFormasProprias.h"

#include <initializer_list>

#include "platform/db/Field.h"

namespace {

const std::vector<TFormaLancamento> kBradescoAntigo = {{"Crédito Conta Corrente", "01"},
                                                       {"Cheque OP - Ordem Pagamento", "02"},
                                                       {"DOC - Documento Ordem de Crédito", "03"},
                                                       {"Crédito Conta Corrente Real Time", "05"},
                                                       {"TED CIP", "07"},
                                                       {"TED STR", "08"},
                                                       {"Título de Terceiro (Boleto Bancário)", "31"},
                                                       {"Rastreamento de Titulo (DDA)", "30"}};

const std::vector<TFormaLancamento> kHsbc = {{"Crédito Conta Corrente", "01"},
                                             {"Crédito Administrativo", "02"},
                                             {"DOC - Documento de Crédito", "03"},
                                             {"Crédito em Conta Poupança", "05"},
                                             {"Emissão de Cheque Salário", "07"},
                                             {"Arrecadação de Tributos Federais", "34"},
                                             {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30"},
                                             {"Liquidação de Títulos em Carteira em outros Bancos", "31"},
                                             {" ", ""}};

// The layouts write to the row only in these two states; in any other state they still return the
// page but leave the fields alone.
bool EmEdicao(const db::DataSet& m) {
  return m.State() == db::DataSetState::Insert || m.State() == db::DataSetState::Edit;
}
// Null reads as 0, so tests such as > 0 or == 399 fail on a row without a bank.
double Numero(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }

}  // namespace

const std::vector<TFormaLancamento>& FormasBradescoAntigo() { return kBradescoAntigo; }
const std::vector<TFormaLancamento>& FormasHsbc() { return kHsbc; }

TLayoutFormaPropria LayoutBradescoAntigo(const std::string& k, db::DataSet& m, bool abertura) {
  TLayoutFormaPropria r;
  TLayoutModalidade& l = r.l;
  const char* const folhas[] = {"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp", "TabDDA"};
  // inserindo is narrower than escreve: TIPO_DOCUMENTO and CAMPO_LIVRE are set only on a new row,
  // so editing keeps what was stored.
  const bool inserindo = m.State() == db::DataSetState::Insert, escreve = EmEdicao(m);
  // The opening leaves the DDA sub-page (and its kind) to the bank's layout.
  if (abertura && k == "30") return r;
  // Shows sheet i and hides the others. On opening the loop leaves folhas[4], TabDDA, without an
  // entry, since that sheet belongs to the bank's layout; a null titulo leaves the caption alone.
  auto so = [&](int i, const char* titulo) {
    for (int j = 0; j < 5; ++j)
      if (!abertura || j < 4) l.visivel[folhas[j]] = j == i;
    l.paginaAtiva = folhas[i];
    if (titulo) l.titulo[folhas[i]] = titulo;
  };
  auto valor = [&](bool editavel) { l.editavel["dbeValorBradescoAntigo"] = editavel; };
  auto doc = [&](const char* titulo, bool hora) {
    so(1, titulo);
    for (const char* c : {"rgTipoDocTedBradesco", "rgFinalidadeDocBradesco", "rgFinalidadeDocCurtaBradesco"})
      l.habilitado[c] = true;
    r.cliqueTipoDocTed = true;
    l.visivel["lblHoraSaldoDocBradesco"] = hora;
    l.visivel["dbeHoraSaldoDocBradesco"] = hora;
    valor(true);
  };
  // The document type and the balance hour exclude each other: 01 shows the first, 05 the second.
  auto contaCorrente = [&](const char* titulo, bool documento) {
    so(0, titulo);
    l.visivel["lblTipoDocumentoBradesco"] = documento;
    l.visivel["rgTipoDocumentoBradesco"] = documento;
    l.visivel["lblHoraSaldoCcBradesco"] = !documento;
    l.visivel["dbeHoraSaldoCcBradesco"] = !documento;
    valor(true);
  };
  if (k == "01") {
    contaCorrente("Crédito em Conta Corrente", true);
    if (escreve) m.FieldByName("INSTRUCAO").Clear();
    if (inserindo) m.FieldByName("TIPO_DOCUMENTO").SetAsString("05");
  } else if (k == "02") {
    so(3, nullptr);
    valor(false);
  } else if (k == "03") {
    doc("DOC - Documento de Ordem de Crédito", false);
  } else if (k == "05") {
    contaCorrente("Crédito em Conta Corrente Real Time", false);
  } else if (k == "07") {
    doc("TED CIP", true);
    // Must follow doc, which has just made the value editable: the last write to the map wins, so
    // 07 ends locked.
    valor(false);
    if (inserindo && !abertura) m.FieldByName("CAMPO_LIVRE").SetAsString("C");
  } else if (k == "08") {
    doc("TED STR", true);
  } else if (k == "31") {
    so(2, nullptr);
    // No exit is asked for when the row has no bank, as null counts as 0 here.
    if (Numero(m.FieldByName("CODIGO_BANCO_FORNECEDOR")) > 0) r.saidaBanco = "dbtCodBancoFornBradescoAntigo";
    valor(false);
  } else if (k == "30") {
    so(4, "Rastreamento de Titulos (DDA)");
    const db::Field& b = m.FieldByName("CODIGO_BANCO_FORNECEDOR");
    // With bank 341 the panel shows; with 237 or null it is hidden.
    l.visivel["Panel14"] = !b.IsNull() && b.AsFloat() != 237;
  } else {
    // An unknown code leaves with r still empty and the row unwritten, so MODALIDADE_PAGAMENTO
    // keeps its value.
    return r;
  }
  l.visivel["PageControl2"] = true;
  if (!abertura && escreve) m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(k);
  return r;
}

TLayoutFormaPropria LayoutHsbc(const std::string& k, db::DataSet& m, bool abertura) {
  TLayoutFormaPropria r;
  TLayoutModalidade& l = r.l;
  // The blank last entry of kHsbc has an empty code, so choosing it changes neither the page nor
  // the row.
  if (k.empty()) return r;
  // Here escreve already excludes the opening, unlike in LayoutBradescoAntigo, where it tells only
  // the row's state. poe and the defaults therefore need no abertura test of their own.
  const bool escreve = !abertura && EmEdicao(m), inserindo = m.State() == db::DataSetState::Insert;
  auto pagina = [&](const char* folha, const char* titulo) {
    l.visivel["PageControl3"] = true;
    l.visivel["TabSheet1"] = std::string(folha) == "TabSheet1";
    l.visivel["TabSheet2"] = std::string(folha) == "TabSheet2";
    l.paginaAtiva = folha;
    l.titulo[folha] = titulo;
  };
  auto poe = [&](const char* c, const char* v) {
    if (escreve) m.FieldByName(c).SetAsString(v);
  };
  // The favoured bank is HSBC unless one is given.
  auto bancoPadrao = [&] {
    if (!escreve) return;
    if (m.FieldByName("CODIGO_BANCO_FORNECEDOR").IsNull()) m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(399);
    // Asked for on a choice even when the row already had a bank, because the exit belongs to the
    // edit and not to the default.
    r.saidaBanco = "dbeCodBancoFornHsbc";
  };
  auto conta = [&](bool agencia, bool corrente) {
    l.editavel["dbAgFornHsbc"] = l.editavel["dbDigAgFornHsbc"] = agencia;
    l.editavel["dbCcFornHsbc"] = l.editavel["dbDigCcFornHsbc"] = corrente;
  };
  auto codigoPagamento = [&](bool mostra) {
    for (const char* c : {"lblCodPagInssHsbc", "dbeCodPagInssHsbc", "dbtCodPagInssHsbc", "psqCodPagInssHsbc"})
      l.visivel[c] = mostra;
    // A code typed under 34 must not stay on the row once its fields are hidden: going from 34 to
    // 01 clears both columns. FindField allows for a dataset without them.
    if (!mostra && escreve)
      for (const char* c : {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
        if (db::Field* f = m.FindField(c)) f->Clear();
  };
  auto valor = [&] { l.editavel["dbeValorHsbc"] = true; };
  auto boleto = [&](const char* titulo) {
    pagina("TabSheet2", titulo);
    poe("TIPO_CONTA", "1");
    poe("FINALIDADE_DOC", "1");
  };
  if (k == "01" || k == "02" || k == "03" || k == "05" || k == "07") l.editavel["rgFinalidadeHsbc"] = true;
  if (k == "01") {
    pagina("TabSheet1", "Crédito em Conta Corrente");
    // poe tests escreve too, so 01 sets the account type only when chosen on a new row, while 05
    // puts "2" on an edited row as well.
    if (inserindo) poe("TIPO_CONTA", "1");
    bancoPadrao();
    conta(true, true);
    valor();
    codigoPagamento(false);
  } else if (k == "02") {
    pagina("TabSheet1", "Crédito Administrativo");
    bancoPadrao();
    conta(true, false);
    if (abertura) valor();
    codigoPagamento(false);
  } else if (k == "03") {
    pagina("TabSheet1", "DOC - Documento de Ordem de Crédito");
    conta(true, true);
    valor();
    codigoPagamento(false);
  } else if (k == "05") {
    pagina("TabSheet1", "Crédito em Conta Poupança");
    poe("TIPO_CONTA", "2");
    bancoPadrao();
    conta(false, true);
    valor();
    codigoPagamento(false);
  } else if (k == "07") {
    pagina("TabSheet1", "Emissão de Cheque Salário");
    bancoPadrao();
    conta(false, false);
    codigoPagamento(false);
  } else if (k == "34") {
    pagina("TabSheet1", "Arrecadação de Tributos Federeais");  // the page caption as designed
    poe("FINALIDADE_DOC", "95");
    // 34 shares TabSheet1 with the credit kinds but fixes the purpose at "95", hence the lock.
    l.editavel["rgFinalidadeHsbc"] = false;
    bancoPadrao();
    conta(false, false);
    codigoPagamento(true);
  } else if (k == "30") {
    boleto("Liquidação de Títulos em Carteira de Cobrança no HSBC");
    if (escreve && m.FieldByName("CODIGO_BANCO_FORNECEDOR").IsNull())
      m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(399);
    // On a writable choice the bank is filled by now, so the exit is asked for. Otherwise it
    // depends on a bank above 0 being on the row.
    if (escreve || Numero(m.FieldByName("CODIGO_BANCO_FORNECEDOR")) > 0) r.saidaBanco = "dbtCodBancoFornHsbc";
  } else if (k == "31") {
    boleto(abertura ? "Liquidação de Títulos em Carteira em outros Bancos"
                    : "Liquidação de Títulos em Carteira de Cobrança em outros Bancos");
    // Undoes the default of 30: choosing 30 on a row without a bank stores 399, and choosing 31
    // next clears it, as these titles belong to other banks. Any other bank stays.
    if (escreve && Numero(m.FieldByName("CODIGO_BANCO_FORNECEDOR")) == 399) m.FieldByName("CODIGO_BANCO_FORNECEDOR").Clear();
    if (abertura && Numero(m.FieldByName("CODIGO_BANCO_FORNECEDOR")) > 0) r.saidaBanco = "dbtCodBancoFornHsbc";
  } else {
    return r;
  }
  if (escreve) m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(k);
  return r;
}
