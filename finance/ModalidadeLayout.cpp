/*
 * Works out what the modality screen must show for the row's paying bank and kind, and completes
 * the row's party data to match. AjustaLayoutModalidade trims the kind, hands it to the function
 * for that bank, and gathers visible panels, enabled fields, captions and list items in one
 * TLayoutModalidade, mostly through Montagem. The defaults come last because they read that layout
 * back: the panels shown decide which names and documents are filled or blanked. Nothing is drawn
 * here; the caller gets the layout to apply. Some bank functions also write to the row, so the
 * dataset is an output as well as an input.
 */
#include "finance/ModalidadeLayout.h"

#include <QString>
#include <initializer_list>
#include <set>

#include "finance/ModalidadeListasBanco.h"
#include "platform/db/Field.h"

namespace {

using Lista = std::initializer_list<const char*>;

// The match is exact, so the kind must arrive trimmed; an empty kind matches none of the lists in
// this code.
bool Em(const std::string& k, Lista l) {
  for (const char* x : l)
    if (k == x) return true;
  return false;
}
// Same test for the service tables, whose lists are stored in vectors.
bool Em(const std::string& k, const std::vector<const char*>& l) {
  for (const char* x : l)
    if (k == x) return true;
  return false;
}
// Spaces count as empty, so a default may replace a field that holds only blanks.
bool Vazio(const db::Field& f) { return f.IsNull() || QString::fromStdString(f.AsString()).trimmed().isEmpty(); }

// The tax panels of a page, by field word.
struct PaineisTributo {
  // honorario, codigo and referencia stay empty for pages that lack those panels, and
  // Montagem::Tributos skips empty names.
  std::string periodo, parcela, receita, outras, ie, divida, servico, fgts, honorario, codigo, referencia;
};
// Builds the control names from the page's suffix, with two irregular cases: "Real" gives
// "pnlDataExercicio" without a suffix but "pnlParcelaTributoReal" with one, and Itaú's payment
// code panel has no suffix either.
PaineisTributo Paineis(const std::string& s) {
  PaineisTributo p;
  p.periodo = s == "Real" ? "pnlDataExercicio" : "pnlDataExercicio" + s;
  p.parcela = "pnlParcelaTributo" + s;
  p.receita = "pnlReceitaTributo" + s;
  p.outras = "pnlValorOutrasEntidades" + s;
  p.ie = "pnlIeTributo" + s;
  p.divida = "pnlDividaAtivaTributo" + s;
  p.servico = "pnlTipoServicoTributo" + s;
  p.fgts = "pnlFGTS" + s;
  if (s == "Itau" || s == "Bradesco") {
    p.honorario = "pnlHonorario" + s;
    p.codigo = s == "Itau" ? "pnlCodigoPagamento" : "pnlCodigoPagamentoBradesco";
    p.referencia = "pnlNumReferencia" + s;
  }
  return p;
}

// Thin writer over the layout being built. Each call sets one map entry, so a later call for the
// same control replaces an earlier one; the bank functions count on this when they refine a page
// after their branches. It keeps a reference, so the layout must outlive it.
class Montagem {
public:
  explicit Montagem(TLayoutModalidade& l) : l_(l) {}
  void Mostra(const std::string& c, bool v) { l_.visivel[c] = v; }
  void Habilita(const std::string& c, bool v) { l_.habilitado[c] = v; }
  void Titulo(const std::string& c, const std::string& t) { l_.titulo[c] = t; }
  void Item(const std::string& g, int i, bool v) { l_.itens[g][i] = v; }
  // Shows the listed sheets, hides the others of the control; the first shown becomes active.
  void Paginas(Lista todas, Lista mostradas) {
    for (const char* p : todas) {
      bool v = false;
      // std::string makes this a comparison of text; two const char pointers would compare
      // addresses.
      for (const char* q : mostradas) v = v || std::string(p) == q;
      Mostra(p, v);
    }
    // The order of mostradas matters: {"TabDupBancariaBB", "TabTributoBB"} shows both sheets and
    // opens on the first. An empty list would keep the active page as it was.
    if (mostradas.size()) l_.paginaAtiva = *mostradas.begin();
  }
  // Shows the page's listed tax panels and hides the others it has.
  void Tributos(const PaineisTributo& p, std::initializer_list<const std::string*> mostrados) {
    for (const std::string* c : {&p.periodo, &p.parcela, &p.receita, &p.outras, &p.ie, &p.divida, &p.servico, &p.fgts,
                                 &p.honorario, &p.codigo, &p.referencia}) {
      // Without this skip, the missing panels would all write an entry under the empty name.
      if (c->empty()) continue;
      bool v = false;
      // Compares addresses, not names: the pointers in mostrados must point into the very p that
      // was passed. Pointers into another PaineisTributo, even one with equal names, would leave
      // every panel hidden.
      for (const std::string* q : mostrados) v = v || q == c;
      Mostra(*c, v);
    }
  }
  // The two panels are set apart because some kinds show the party's name without its document and
  // account data. The end of AjustaLayoutModalidade blanks the fields of a new row by the same
  // pair.
  void Favorecido(const std::string& s, bool favorecido, bool dados) {
    Mostra("pnlFavorecido" + s, favorecido);
    Mostra("pnlDadosFavorecido" + s, dados);
  }

private:
  TLayoutModalidade& l_;
};

// The branches pick the sheets and panels; the lines after them run for every kind, also for one
// no branch knows, so that switching kinds resets what an earlier kind disabled or hid.
void BancoDoBrasil(Montagem& g, const std::string& k, bool fgts, db::DataSet& m, TLayoutModalidade& l) {
  const Lista paginas = {"TabCreditoCCBB", "TabDupBancariaBB", "TabTributoBB"};
  const PaineisTributo t = Paineis("BB");
  auto tributo = [&](std::initializer_list<const std::string*> mostrados, const char* rotulo) {
    g.Paginas(paginas, {"TabTributoBB"});
    g.Favorecido("BB", false, false);
    g.Tributos(t, mostrados);
    g.Titulo("lblExercicioBB", rotulo);
  };
  if (Em(k, {"01", "02", "03", "04", "05", "10"})) {
    g.Paginas(paginas, {"TabCreditoCCBB"});
    g.Favorecido("BB", true, true);
  } else if (Em(k, {"30", "31"})) {
    g.Paginas(paginas, {"TabDupBancariaBB"});
    l.montaGradeBoleto = true;
    g.Favorecido("BB", true, true);
  } else if (k == "11") {
    // With FGTS the tax sheet joins the bill sheet, and only its FGTS panel shows; the bill sheet
    // comes first and so is the active one. Without FGTS the row gets purpose "98" instead.
    if (fgts)
      g.Paginas(paginas, {"TabDupBancariaBB", "TabTributoBB"});
    else
      g.Paginas(paginas, {"TabDupBancariaBB"});
    l.montaGradeBoleto = true;
    g.Favorecido("BB", true, false);
    if (fgts) g.Tributos(t, {&t.fgts});
    else m.FieldByName("FINALIDADE_DOC").SetAsString("98");
  } else if (k == "16") {
    tributo({&t.periodo, &t.outras}, "Exercício (DDMMAAAA)");
  } else if (k == "17") {
    tributo({&t.periodo, &t.outras}, "Exercício (MMAAAA)");
  } else if (k == "18") {
    tributo({&t.periodo, &t.receita, &t.outras}, "Exercício (MMAAAA)");
  } else if (k == "21") {
    tributo({&t.periodo, &t.ie}, "Exercício (MMAAAA) / N° Parcela");
  } else if (Em(k, {"22", "23", "24"})) {
    tributo({&t.periodo, &t.parcela, &t.outras, &t.ie, &t.divida}, "Exercício (MMAAAA)");
  }
  g.Habilita("dbeCodBancoForn", k != "10");
  // 02 and 10 take no agency or account. The line above locks the bank for 10 alone, so under 02
  // the bank can still be typed.
  for (const char* c : {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"}) g.Habilita(c, !Em(k, {"02", "10"}));
  g.Item("rgTipoServicoBB", 0, k != "05");
  g.Habilita("rgTipoServicoDupBB", !Em(k, {"30", "31"}));
  g.Mostra("pnlTipoServPagBB", k != "04");
  g.Mostra("ckPagFGTSBB", k == "11");
}

// Differs from the other banks in taking its sheet captions from the kind's own text in the entry
// data, prefixed for taxes without a barcode.
void Santander(Montagem& g, const std::string& k, const TEntradaLayout& e, db::DataSet& m, TLayoutModalidade& l) {
  const Lista paginas = {"TabCreditoCCSantander", "TabDupBancariaSantander", "TabTributoSantander", "TabIpvaSantander",
                         "TabContasTributosComCodigoBarrasSantander"};
  const PaineisTributo t = Paineis("Santander");
  const std::string texto = e.textoFormaSantander;
  const std::string semCodigo = "Tributos e Impostos SEM código de barras - " + texto;
  bool observacao = false;
  // contaCanal shows the account type and clearing panels, which only 03 does. With fgts false, as
  // for 20 and 35, the FGTS panel gets no entry at all rather than a hidden one.
  auto credito = [&](bool contaCanal, bool fgts) {
    g.Paginas(paginas, {"TabCreditoCCSantander"});
    g.Titulo("TabCreditoCCSantander", texto);
    g.Favorecido("Santander", true, true);
    if (fgts) g.Mostra(t.fgts, false);
    g.Mostra("pnlTipoContaSantander", contaCanal);
    g.Mostra("pnlCamaraCompensacaoSantander", contaCanal);
    g.Mostra("pnlTipoServicoSantander", true);
  };
  auto tributo = [&](std::initializer_list<const std::string*> mostrados, const char* rotulo) {
    g.Paginas(paginas, {"TabTributoSantander"});
    g.Titulo("TabTributoSantander", semCodigo);
    g.Favorecido("Santander", false, false);
    g.Tributos(t, mostrados);
    g.Titulo("lblExercicioSantander", rotulo);
  };
  if (Em(k, {"01", "05", "10"})) {
    credito(false, true);
    observacao = true;
  } else if (k == "03") {
    credito(true, true);
    observacao = true;
  } else if (k == "20") {
    credito(false, false);
    observacao = true;
  } else if (k == "35") {
    credito(false, false);
  } else if (k == "11") {
    g.Paginas(paginas, {"TabContasTributosComCodigoBarrasSantander"});
    g.Titulo("TabContasTributosComCodigoBarrasSantander", texto);
    g.Favorecido("Santander", true, true);
    l.entradaCodigoBarras = true;
    m.FieldByName("FINALIDADE_DOC").SetAsString("98");
    l.montaGradeBoleto = true;
  } else if (Em(k, {"30", "31"})) {
    g.Paginas(paginas, {"TabDupBancariaSantander"});
    g.Titulo("TabDupBancariaSantander", texto);
    g.Favorecido("Santander", true, true);
    l.montaGradeBoleto = true;
  } else if (k == "16" || k == "17") {
    // 16 and 17 share their panels; 16 asks for a full date and opens the reference field, while
    // 17 asks for month and year and disables it.
    tributo({&t.periodo, &t.outras, &t.servico}, k == "16" ? "Exercício (\"DDMMAAAA\")" : "Exercício (\"MMAAAA\")");
    g.Habilita("lblReferenciaTributoSantander", k == "16");
    g.Habilita("dbeReferenciaTributoSantander", k == "16");
  } else if (k == "18") {
    tributo({&t.periodo, &t.receita, &t.outras, &t.servico}, "Exercício (\"DDMMAAAA\")");
  } else if (Em(k, {"22", "23", "24"})) {
    tributo({&t.periodo, &t.parcela, &t.ie, &t.divida, &t.servico}, "Exercício (\"MMAAAA\")");
  } else if (Em(k, {"25", "26", "27"})) {
    g.Paginas(paginas, {"TabIpvaSantander"});
    g.Titulo("TabIpvaSantander", semCodigo);
    g.Favorecido("Santander", false, false);
  }
  // A title with a favoured party takes the bank from that party's account, so the field and its
  // search are closed: 03 with codigoFavorecido 0 is open, with any other value closed. 01 is
  // closed in both cases.
  const bool banco = k != "01" && e.titulo.codigoFavorecido == 0;
  g.Habilita("dbeCodBancoFornSantander", banco);
  g.Habilita("psqBancoSantander1", banco);
  // Replaces the hidden state set at the start of AjustaLayoutModalidade; true for 01, 03, 05, 10
  // and 20.
  g.Mostra("pnlObservacao", observacao);
}

// The tax panels of Itaú's and Bradesco's tax sub-pages.
void TributosItauBradesco(Montagem& g, const std::string& s, const std::string& k) {
  const PaineisTributo t = Paineis(s);
  std::vector<const std::string*> v;
  // Collects the panels to show, one line per panel with the kinds that use it. Kind 17 collects
  // periodo, outras and servico; 16 adds codigo and referencia to those. fgts is never collected,
  // so it is hidden for every kind here.
  auto se = [&](const std::string* p, Lista l) {
    if (Em(k, l)) v.push_back(p);
  };
  se(&t.periodo, {"16", "17", "18", "22"});
  se(&t.parcela, {"22"});
  se(&t.receita, {"18"});
  se(&t.outras, {"16", "17", "18"});
  se(&t.ie, {"22"});
  se(&t.divida, {"22"});
  se(&t.honorario, {"22"});
  se(&t.codigo, {"16"});
  se(&t.servico, {"16", "17", "18", "22"});
  se(&t.referencia, {"16"});
  // Montagem::Tributos takes an initializer_list, which cannot be built from a vector filled at
  // run time, hence the loop here. There is no test for empty names because both suffixes used,
  // Itau and Bradesco, have all eleven panels.
  for (const std::string* c : {&t.periodo, &t.parcela, &t.receita, &t.outras, &t.ie, &t.divida, &t.servico, &t.fgts,
                               &t.honorario, &t.codigo, &t.referencia}) {
    bool mostra = false;
    for (const std::string* q : v) mostra = mostra || q == c;
    g.Mostra(*c, mostra);
  }
  g.Titulo("lblExercicio" + s, Em(k, {"16", "18"}) ? "Exercício (DDMMAAAA)" : "Exercício (MMAAAA)");
}

void Itau(Montagem& g, const std::string& k, TLayoutModalidade& l) {
  // The list without the credit sheet: tax and PIX kinds give TabCreditoCCItau no entry, whereas
  // the other kinds set it to shown or hidden.
  const Lista outras = {"TabDupBancariaItau", "TabTributoItau", "TabIpvaItau", "tbPIX"};
  const Lista todas = {"TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau", "tbPIX"};
  if (Em(k, {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"})) {
    g.Paginas(todas, {"TabCreditoCCItau"});
    g.Favorecido("Itau", true, true);
  } else if (Em(k, {"13", "19", "28", "30", "31"})) {
    g.Paginas(todas, {"TabDupBancariaItau"});
    l.montaGradeBoleto = true;
    g.Favorecido("Itau", true, true);
    // Written only for kinds on the bill sheet: 30 and 31 show the payer, while 13, 19 and 28 hide
    // it.
    g.Mostra("pnlPagadorItau", Em(k, {"30", "31"}));
  } else if (Em(k, {"16", "17", "18", "22"})) {
    g.Paginas(outras, {"TabTributoItau"});
    g.Favorecido("Itau", true, false);
    TributosItauBradesco(g, "Itau", k);
  } else if (Em(k, {"25", "27"})) {
    g.Paginas(todas, {"TabIpvaItau"});
    g.Favorecido("Itau", true, false);
  } else if (k == "45" || k == "47") {
    g.Paginas(outras, {"tbPIX"});
    // 45 pays by key and 47 by QR code, so exactly one of the two inputs is open.
    g.Habilita("memoQRCode", k == "47");
    g.Habilita("cxTipoChave", k == "45");
    g.Habilita("memoChave", k == "45");
    l.itemSelecionado["cxDBRG_itau_pix"] = 2;
  }
  for (const char* c : {"dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau", "lblAgFornItau",
                        "lblDigAgFornItau", "lblContaFornItau", "lblDigContaFornItau"})
    g.Habilita(c, !Em(k, {"02", "10"}));
  // Maps each item of the service group to the kinds that allow it. Read by kind, 60 leaves only
  // item 4, 16 only item 3, and 13 items 2 and 8. A new kind must be added to every item it may
  // use, or the whole group is off for it.
  const std::vector<std::pair<int, std::vector<const char*>>> servico = {
      {0, {"01", "02", "03", "05", "10", "41"}},
      {1, {"01", "02", "03", "10", "41"}},
      {2, {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}},
      {3, {"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"}},
      {4, {"01", "02", "03", "10", "41", "60"}},
      {5, {"01", "02", "03", "05", "10", "41"}},
      {6, {"01", "02", "03", "10", "41"}},
      {7, {"01", "02", "03", "10", "41"}},
      {8, {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}}};
  for (const auto& [i, kinds] : servico) g.Item("rgTipoServicoItau", i, Em(k, kinds));
  // Bill kinds split the group in two: 13, 30 and 31 get items 0 and 1, while 19 and 28 get item
  // 2. Any other kind turns all three off.
  g.Item("rgTipoServicoDupItau", 0, Em(k, {"13", "30", "31"}));
  g.Item("rgTipoServicoDupItau", 1, Em(k, {"13", "30", "31"}));
  g.Item("rgTipoServicoDupItau", 2, Em(k, {"19", "28"}));
}

void Real(Montagem& g, const std::string& k, bool fgts, db::DataSet& m, TLayoutModalidade& l) {
  const Lista paginas = {"TabCreditoCCReal", "TabDupBancariaReal", "TabTributoReal", "TabIpvaReal"};
  const PaineisTributo t = Paineis("Real");
  auto tributo = [&](std::initializer_list<const std::string*> mostrados, const char* rotulo) {
    g.Paginas(paginas, {"TabTributoReal"});
    g.Favorecido("Real", false, false);
    g.Tributos(t, mostrados);
    if (rotulo) g.Titulo("lblExercicio", rotulo);
  };
  if (Em(k, {"01", "02", "03", "10", "20", "41", "43"})) {
    g.Paginas(paginas, {"TabCreditoCCReal"});
    g.Favorecido("Real", true, true);
    // 41 and 43 show the same credit sheet but leave these two panels without an entry.
    if (!Em(k, {"41", "43"})) {
      g.Mostra(t.periodo, false);
      g.Mostra(t.fgts, false);
    }
  } else if (k == "11") {
    if (fgts)
      g.Paginas(paginas, {"TabDupBancariaReal", "TabTributoReal"});
    else
      g.Paginas(paginas, {"TabDupBancariaReal"});
    l.montaGradeBoleto = true;
    g.Favorecido("Real", true, false);
    if (fgts) g.Tributos(t, {&t.fgts});
    else m.FieldByName("FINALIDADE_DOC").SetAsString("98");
  } else if (Em(k, {"30", "31"})) {
    g.Paginas(paginas, {"TabDupBancariaReal"});
    l.montaGradeBoleto = true;
    g.Favorecido("Real", true, true);
  } else if (k == "16" || k == "17") {
    tributo({&t.periodo, &t.outras, &t.servico}, k == "16" ? "Exercício (\"DDMMAAAA\")" : "Exercício (\"MMAAAA\")");
    g.Habilita("lblReferenciaTributo", k == "16");
    g.Habilita("dbeReferenciaTributo", k == "16");
  } else if (k == "18") {
    tributo({&t.periodo, &t.receita, &t.outras, &t.servico}, "Exercício (\"DDMMAAAA\")");
  } else if (k == "19") {
    // No label is passed because the exercise panel is hidden for 19; the null check in tributo
    // keeps the old caption.
    tributo({&t.servico}, nullptr);
  } else if (Em(k, {"22", "23", "24"})) {
    tributo({&t.periodo, &t.parcela, &t.ie, &t.divida, &t.servico}, "Exercício (\"MMAAAA\")");
  } else if (Em(k, {"25", "26", "27"})) {
    g.Paginas(paginas, {"TabIpvaReal"});
    g.Favorecido("Real", false, false);
  }
  // Set for every kind, though it matters only on the IPVA sheet: 25 and 26 show the instalment,
  // 27 does not.
  g.Mostra("pnlParcelaIpvaReal", k != "27");
  g.Habilita("dbeCodBancoFornReal", k != "01");
  g.Habilita("psqBancoReal1", k != "01");
  g.Habilita("dbCcFornReal", !Em(k, {"02", "10"}));
  g.Habilita("dbDigCcFornReal", !Em(k, {"02", "10"}));
  g.Habilita("rgTipoServicoDupReal", !Em(k, {"30", "31"}));
  g.Mostra("ckPagFGTSReal", k == "11");
}

// Kind codes have their own meaning at this bank: 05, 06 and 07 are taxes here, while Itau treats
// the same codes as credits.
void Unibanco(Montagem& g, const std::string& k, TLayoutModalidade& l) {
  const Lista paginas = {"TabCreditoCCUnb", "TabDupBancariaUnb", "TabTributoUnb"};
  const PaineisTributo t = Paineis("Unb");
  if (Em(k, {"01", "02", "03", "04"})) {
    g.Paginas(paginas, {"TabCreditoCCUnb"});
    g.Favorecido("Unb", true, true);
  } else if (Em(k, {"30", "31"})) {
    g.Paginas(paginas, {"TabDupBancariaUnb"});
    l.montaGradeBoleto = true;
    g.Favorecido("Unb", true, true);
  } else if (Em(k, {"05", "06", "07"})) {
    g.Paginas(paginas, {"TabTributoUnb"});
    g.Favorecido("Unb", true, false);
    if (k == "05") g.Tributos(t, {&t.periodo, &t.receita, &t.outras, &t.servico});
    else g.Tributos(t, {&t.periodo, &t.outras, &t.servico});
    g.Mostra("pnlTipoDocumentoTribUnb", k == "07");
    // Each tax kind has its own date form: 07 takes year and month, 05 and 06 a full date, year
    // first.
    g.Titulo("lblExercicioUnb", k == "07" ? "Exercício (AAAAMM)" : "Exercício (AAAAMMDD)");
    g.Habilita("lblReferenciaTributoUnb", k != "05");
    g.Habilita("dbeReferenciaTributoUnb", k != "05");
  }
  // Repeats what Tributos did for the tax kinds and hides the panel for the credit and bill kinds,
  // which never call Tributos.
  g.Mostra(t.receita, k == "05");
  g.Mostra("psqCodPagGPSUnb", k == "07");
  g.Item("rgCamaraCompensacaoUnb", 2, k == "01");
  for (int i = 0; i <= 3; ++i) g.Item("rgTipoServicoUnb", i, Em(k, {"01", "02"}));
  // A blank kind counts as 04 here: items 4 and 5 are on and 0 to 3 off. 01 and 02 give the
  // reverse, and 03 turns all six off.
  for (int i = 4; i <= 5; ++i) g.Item("rgTipoServicoUnb", i, k == "04" || k.empty());
}

// The codes have three digits at this bank, so "01" and the like match no branch and get no sheet.
void Citibank(Montagem& g, const std::string& k, TLayoutModalidade& l) {
  bool credito = false;
  if (Em(k, {"071", "072", "073", "083"})) {
    g.Paginas({"TabCreditoCCCtb", "TabDupBancariaCtb"}, {"TabCreditoCCCtb"});
    g.Favorecido("Ctb", true, true);
    credito = true;
  } else if (k == "081") {
    g.Paginas({"TabCreditoCCCtb", "TabDupBancariaCtb"}, {"TabDupBancariaCtb"});
    l.montaGradeBoleto = true;
    g.Favorecido("Ctb", true, true);
  }
  g.Mostra("pnlFilialCCCtb", k == "073");
  // True for the four credit kinds only; 081 and unknown codes leave it false.
  l.saidaFilialCitibank = credito;
}

void BradescoCnab240(Montagem& g, const std::string& k, TLayoutModalidade& l) {
  // Listing TabPix here lets 45 and 47 override the hidden state set at the start; every other
  // known kind hides it again.
  const Lista paginas = {"TabCreditoCCBradesco", "TabDupBancariaBradesco", "TabTributoBradesco", "TabIpvaBradeco",
                         "TabContasTributosComCodigoBarras", "TabPix"};
  if (Em(k, {"01", "02", "03", "04", "05", "10", "41", "43"})) {
    g.Paginas(paginas, {"TabCreditoCCBradesco"});
    g.Favorecido("Bradesco", true, true);
  } else if (k == "11") {
    g.Paginas(paginas, {"TabContasTributosComCodigoBarras"});
    g.Favorecido("Bradesco", true, true);
    l.entradaCodigoBarras = true;
  } else if (Em(k, {"19", "30", "31"})) {
    g.Paginas(paginas, {"TabDupBancariaBradesco"});
    l.montaGradeBoleto = true;
    g.Favorecido("Bradesco", true, true);
  } else if (Em(k, {"16", "17", "18", "22"})) {
    g.Paginas(paginas, {"TabTributoBradesco"});
    g.Favorecido("Bradesco", true, false);
    TributosItauBradesco(g, "Bradesco", k);
  } else if (Em(k, {"25", "27"})) {
    g.Paginas(paginas, {"TabIpvaBradeco"});
    g.Favorecido("Bradesco", true, false);
  } else if (k == "45" || k == "47") {
    g.Paginas(paginas, {"TabPix"});
    g.Habilita("cxDBRG_tipo_chave_pix", k == "45");
    g.Habilita("DBM_chave_pix", k == "45");
    g.Habilita("DBM_pix_qrcode", k == "47");
    l.itemSelecionado["cxDBRG_tipo_do_pagamento"] = 0;
  }
  for (const char* c : {"dbAgFornBradesco", "dbDigAgFornBradesco", "dbCcFornBradesco", "dbDigCcFornBradesco",
                        "lblAgFornBradesco", "lblDigAgFornBradesco", "lblContaFornBradesco", "lblDigContaFornBradesco"})
    g.Habilita(c, !Em(k, {"02", "10"}));
  // Same reading as Itaú's table, with this bank's kinds: 04 leaves only item 4, and 43 leaves
  // items 2 and 8.
  const std::vector<std::pair<int, std::vector<const char*>>> servico = {
      {0, {"01", "02", "03", "05", "10", "41"}},
      {1, {"01", "02", "03", "10", "41"}},
      {2, {"01", "02", "03", "05", "10", "30", "31", "41", "43"}},
      {3, {"16", "17", "18", "19", "21", "22", "25", "27"}},
      {4, {"01", "02", "03", "04", "10", "41"}},
      {5, {"01", "02", "03", "05", "10", "41"}},
      {6, {"01", "02", "03", "10", "41"}},
      {7, {"01", "02", "03", "10", "41"}},
      {8, {"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"}}};
  for (const auto& [i, kinds] : servico) g.Item("rgTipoServicoBradesco", i, Em(k, kinds));
  g.Item("rgTipoServicoDupBradesco", 0, Em(k, {"30", "31"}));
  g.Item("rgTipoServicoDupBradesco", 1, Em(k, {"13", "30", "31"}));
  g.Item("rgTipoServicoDupBradesco", 2, Em(k, {"19", "28"}));
}

// Lays out the sheets for the stored kind. LayoutBradescoAntigo uses the same sheet names but also
// sets locks and can write the kind; on opening it leaves 30 to this function, which is why the
// DDA branch must stay here.
void BradescoAntigo(Montagem& g, const std::string& k, db::DataSet& m, TLayoutModalidade& l) {
  const char* const folhas[] = {"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp", "TabDDA"};
  const bool inserindo = m.State() == db::DataSetState::Insert;
  auto so = [&](int i, const char* titulo) {
    for (int j = 0; j < 5; ++j) g.Mostra(folhas[j], j == i);
    l.paginaAtiva = folhas[i];
    if (titulo) g.Titulo(folhas[i], titulo);
  };
  if (k == "01") {
    so(0, "Crédito em Conta Corrente");
    if (inserindo) m.FieldByName("TIPO_DOCUMENTO").SetAsString("05");
  } else if (k == "02") {
    so(3, nullptr);
  } else if (k == "03") {
    so(1, "DOC - Documento de Ordem de Crédito");
  } else if (k == "05") {
    so(0, "Crédito em Conta Corrente Real Time");
  } else if (k == "07") {
    so(1, "TED CIP");
    // Only a new row gets the default, so an edited row keeps its own value.
    if (inserindo) m.FieldByName("CAMPO_LIVRE").SetAsString("C");
  } else if (k == "08") {
    so(1, "TED STR");
  } else if (k == "31") {
    // Sets the four sheets one by one instead of calling so, which leaves TabDDA and the active
    // page without a value from this branch.
    for (int j : {0, 1, 3}) g.Mostra(folhas[j], false);
    g.Mostra(folhas[2], true);
  } else if (k == "30") {
    so(4, "Rastreamento de Titulos (DDA)");
    const db::Field& b = m.FieldByName("CODIGO_BANCO_FORNECEDOR");
    g.Mostra("Panel14", !b.IsNull() && b.AsFloat() != 237);
  } else {
    return;
  }
  if (k != "01") g.Mostra("PageControl2", true);
}

// Null becomes an empty string, which then counts as a row without a kind.
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }

}  // namespace

// Runs in a fixed order: hide the shared panels, let the paying bank's function lay out its page,
// then fill or blank the party fields by the panels that page shows. Moving the defaults ahead of
// the switch would make them read an almost empty layout. Called on a new row it may write many
// fields; on other rows it mainly completes Itaú's drawer and payer.
TLayoutModalidade AjustaLayoutModalidade(db::DataSet& m, const TEntradaLayout& e) {
  TLayoutModalidade l;
  Montagem g(l);
  // Start.
  g.Mostra("TabPix", false);
  g.Mostra("pnlObservacao", false);
  const db::Field& pagador = m.FieldByName("CODIGO_BANCO_MODALIDADE");
  // A null bank becomes 0, which matches no case: no page is laid out, and the blanking at the end
  // leaves the name and document alone.
  const int banco = pagador.IsNull() ? 0 : static_cast<int>(pagador.AsFloat());
  // A stored "01 " must become "01", because the bank functions compare the kind exactly.
  const std::string k = QString::fromStdString(Texto(m.FieldByName("MODALIDADE_PAGAMENTO"))).trimmed().toStdString();
  const db::Field* fgtsCampo = m.FindField("PAGAMENTO_FGTS");
  // The column may be missing from the dataset; a missing or null column means no FGTS.
  const bool fgts = fgtsCampo && !fgtsCampo->IsNull() && fgtsCampo->AsFloat() == 1;
  const bool cnab240 = e.leiaute_pagfor == "CNAB 240";
  switch (banco) {
    case 1: BancoDoBrasil(g, k, fgts, m, l); break;
    case 33: Santander(g, k, e, m, l); break;
    case 341: Itau(g, k, l); break;
    case 356: Real(g, k, fgts, m, l); break;
    case 409: Unibanco(g, k, l); break;
    case 745: Citibank(g, k, l); break;
    case 237:
      if (cnab240) BradescoCnab240(g, k, l);
      else BradescoAntigo(g, k, m, l);
      break;
    case 41:
    case 422:
    case 637:
    case 756:
      l.reabreListasBanco = true;
      // Receives the layout itself and has to run before the defaults, which test panels such as
      // pnlFavorecidoSicoob that no function above sets.
      AjustaLayoutListaBanco(banco, m, e, l);
      break;
    default: break;
  }

  // Defaults at the end: only the paying bank's own panels and page count.
  const bool inserindo = m.State() == db::DataSetState::Insert;
  const TTituloLayout& t = e.titulo;
  auto campo = [&](const char* c) -> db::Field& { return m.FieldByName(c); };
  // The older Bradesco and HSBC pages have no favoured-party panels in this layout, so the bank
  // number stands in for a visible panel in the tests below.
  const bool paginaBradesco = banco == 237 && !cnab240, paginaBradesco240 = banco == 237 && cnab240,
             paginaHsbc = banco == 399;
  const bool nome = l.Visivel("pnlFavorecidoBradesco") || l.Visivel("pnlFavorecidoBB") || l.Visivel("pnlFavorecidoReal") ||
                    l.Visivel("pnlFavorecidoSantander") || l.Visivel("pnlFavorecidoUnb") || l.Visivel("pnlFavorecidoCtb") ||
                    l.Visivel("pnlFavorecidoSicoob") || paginaBradesco || paginaBradesco240 || paginaHsbc;
  // 1
  if (inserindo && Vazio(campo("RAZAO_SOCIAL_FAVORECIDO")) && nome)
    campo("RAZAO_SOCIAL_FAVORECIDO").SetAsString(t.razaoSocialFornecedor);
  // 2
  const bool itau = l.Visivel("pnlFavorecidoItau");
  if (itau) {
    // The callback is tested before the call; without one, a default TEmpresaLayout is used.
    const TEmpresaLayout empresa = e.EmpresaLocal ? e.EmpresaLocal(t.codigoEmpresaLocal) : TEmpresaLayout{};
    // Drawer and payer are completed on edited rows too, since inserindo is not tested, but only
    // where the name is still blank.
    if (Vazio(campo("RAZAO_SOCIAL_SACADOR"))) campo("RAZAO_SOCIAL_SACADOR").SetValue(campo("RAZAO_SOCIAL_FAVORECIDO").Value());
    // The payer's name decides for all three fields: if a name was typed, its person type and
    // document stay untouched as well.
    if (empresa.existe && Vazio(campo("RAZAO_SOCIAL_PAGADOR"))) {
      campo("RAZAO_SOCIAL_PAGADOR").SetAsString(empresa.razaoSocial);
      campo("TIPO_PESSOA_PAGADOR").SetAsString(empresa.tipoPessoa);
      campo("CNPJ_CPF_PAGADOR").SetAsString(empresa.cgc);
    }
  }
  // 3
  const bool dados = l.Visivel("pnlDadosFavorecidoBB") || l.Visivel("pnlDadosFavorecidoReal") ||
                     l.Visivel("pnlDadosFavorecidoUnb") || l.Visivel("pnlDadosFavorecidoCtb") ||
                     l.Visivel("pnlFavorecidoSantander") || l.Visivel("pnlFavorecidoBradesco") ||
                     l.Visivel("pnlFavorecidoSicoob") || paginaHsbc || paginaBradesco;
  // Person type and document are written as a pair, so a typed document never ends up beside the
  // supplier's person type.
  if (inserindo && Vazio(campo("CNPJ_CPF_FAVORECIDO")) && dados) {
    campo("TIPO_PESSOA_FAVORECIDO").SetAsString(t.tipoPessoaFornecedor);
    campo("CNPJ_CPF_FAVORECIDO").SetAsString(t.cgcFornecedor);
  }
  // 4
  if (itau && Vazio(campo("CNPJ_CPF_SACADOR"))) {
    // Must come before the blanking at the end. A new Itaú row of kind 16 loses the favoured
    // party's document there, and the drawer can copy it only while it is still on the row.
    campo("TIPO_PESSOA_SACADOR").SetValue(campo("TIPO_PESSOA_FAVORECIDO").Value());
    campo("CNPJ_CPF_SACADOR").SetValue(campo("CNPJ_CPF_FAVORECIDO").Value());
  }
  // 5: a title paid to a favoured party takes that party's account.
  if (inserindo && t.codigoFavorecido != 0) {
    // Steps 1 and 3 fill only blank fields, but this one overwrites whatever the row holds, typed
    // values included. Name, document, bank, agency and account are replaced together so that they
    // describe one party.
    campo("TIPO_PESSOA_FAVORECIDO").SetAsString(t.tipoPessoaFornecedor);
    campo("CNPJ_CPF_FAVORECIDO").SetAsString(t.cgcFavorecido);
    campo("CODIGO_BANCO_FORNECEDOR").SetValue(t.codigoBancoFavorecidoCce);
    campo("CODIGO_AGENCIA_FORNECEDOR").SetAsString(t.agenciaFavorecidoCce);
    campo("CONTA_CORRENTE_FORNECEDOR").SetAsString(t.contaFavorecidoCce);
    campo("DIGITO_AGENCIA_FORNECEDOR").SetAsString(t.digitoAgenciaCce);
    campo("DIGITO_CONTA_FORNECEDOR").SetAsString(t.digitoContaFavorecidoCce);
    campo("RAZAO_SOCIAL_FAVORECIDO").SetAsString(t.razaoFavorecido);
  }
  // 6 and 7: a kind whose page shows no favoured party carries none.
  struct Painel {
    int banco;
    const char* nome;
    const char* dados;
  };
  // Pairs each paying bank with its two panels. A bank absent from the table and from the tests
  // below is never blanked, so a bank with a new page needs an entry here.
  const Painel paineis[] = {{341, "pnlFavorecidoItau", "pnlDadosFavorecidoItau"},
                            {1, "pnlFavorecidoBB", "pnlDadosFavorecidoBB"},
                            {33, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"},
                            {41, "pnlFavorecidoBanrisul", "pnlDadosFavorecidoBanrisul"},
                            {422, "pnlFavorecidoSafra", "pnlDadosFavorecidoSafra"},
                            {356, "pnlFavorecidoReal", "pnlDadosFavorecidoReal"},
                            {409, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"},
                            {745, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"},
                            {637, "pnlFavorecidoSofisa", "pnlDadosFavorecidoSofisa"},
                            {756, "pnlFavorecidoSicoob", "pnlDadosFavorecidoSicoob"}};
  // Limited to new rows, so opening a stored row for editing does not wipe its party.
  if (inserindo) {
    bool semNome = false, semDados = false;
    if (banco == 237 && !cnab240) {
      semNome = semDados = false;  // the older Bradesco page itself is shown
    } else if (banco == 237) {
      // Taxes show the name but not the data: a new row of kind 16 keeps RAZAO_SOCIAL_FAVORECIDO
      // and loses the document and person type.
      semNome = !l.Visivel("pnlFavorecidoBradesco");
      semDados = !l.Visivel("pnlDadosFavorecidoBradesco");
    } else if (banco == 399) {
      semNome = semDados = false;  // the HSBC page is shown
    } else {
      for (const Painel& p : paineis)
        if (p.banco == banco) {
          semNome = !l.Visivel(p.nome);
          semDados = !l.Visivel(p.dados);
        }
    }
    // Also undoes step 5. On a new Banco do Brasil row of kind 16 for a favoured party, step 5
    // writes the name and document, both panels are hidden, and both are blanked here; bank,
    // agency and account stay. The null test keeps a null field null instead of turning it into an
    // empty string.
    if (semNome && !campo("RAZAO_SOCIAL_FAVORECIDO").IsNull()) campo("RAZAO_SOCIAL_FAVORECIDO").SetAsString("");
    // The person type follows the document: when the document is null, the type is left as it is.
    if (semDados && !campo("CNPJ_CPF_FAVORECIDO").IsNull()) {
      campo("TIPO_PESSOA_FAVORECIDO").SetAsString("");
      campo("CNPJ_CPF_FAVORECIDO").SetAsString("");
    }
  }
  return l;
}
