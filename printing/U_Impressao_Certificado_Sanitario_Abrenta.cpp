/*
 * Prints three certificate forms from the inspection dialog, each by a short-lived object that
 * holds the line counter and the header texts. Each walks the report once, prints a row a line,
 * closes a full page with its block and goes on to a new one; the rule and the observation follow
 * the last row. Blocks read the query's current row, which at a break is already the next page's
 * first, while names and date worked out before the loop stay the same throughout. The entry
 * functions are registered by name at the end.
 */
#include "printing/U_Impressao_Certificado_Sanitario_Abrenta.h"

#include <QString>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/TelaCertificadoInspecao.h"

namespace {

using F = TF_CertificadoInspecao;

using certificado::Txt;
using certificado::Num;
using certificado::Data;
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
// Used mainly to tell blank typing from real text.
std::string Apara(const std::string& s) { return S(Q(s).trimmed()); }
std::string Primeiros(const std::string& s, int n) { return S(Q(s).left(n)); }
// The typed text when it holds more than blanks, else the report's.
std::string Digitado(ui::Edit* e, const std::string& doRelatorio) {
  // The blanks only count in the test: typed text is returned as it stands.
  return !Apara(e->Text()).empty() ? e->Text() : doRelatorio;
}
// Thousands separators and three decimals, aligned right in largura characters.
std::string Peso(double v, int largura) { return AlinhaDireita(db::FormatFloat(",0.000", v), largura); }
std::string Qtde(double v, int largura) { return AlinhaDireita(db::FormatFloat(",0.00", v), largura); }
// A time of 0 means none was given and yields an empty text.
std::string HoraLacre(F& f) {
  const db::TDateTime hora = f.DezeziDateTimeEdit3->Time();
  return hora != 0 ? db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, hora) : std::string();
}
std::string Mes(db::TDateTime d) { return MesPorExtenso(DecompoeDataHora(d).Mes); }

// The screen's memo and the current order's certificate observation, joined
// and trimmed as a whole.
QString Observacao(F& f) {
  // Trimming after the join also removes the joining blank when one of the two is empty, so
  // callers can test the result with isEmpty().
  return (Q(f.Memo1->Text()) + " " + Q(Txt(f.Q_Pedidos, "OBSERVACAO_CERTIFICADO"))).trimmed();
}

// One observation line: the piece trimmed, line breaks as blanks.
std::string Peca(F& f, const QString& texto, int inicio, int largura) {
  // mid returns what is left when the text ends inside the piece, so the last one may be short.
  return F::RemoveChar(f, S(texto.mid(inicio, largura).trimmed()));
}

// The pieces of an observation of up to three lines of `largura`: every
// character prints, also of a text of one character or of exactly three
// widths less one; a blank text gives none.
std::vector<std::string> TresPecas(F& f, const QString& texto, int largura) {
  std::vector<std::string> pecas;
  // With a width of 126, a text of 126 characters gives one piece and one of 253 gives three, the
  // last of a single character. Anything past 378 is left out.
  for (int i = 0; i < 3 && i * largura < texto.size(); ++i) pecas.push_back(Peca(f, texto, i * largura, largura));
  return pecas;
}

// --- Abrenta ------------------------------------------------------------------------------

class Abrenta {
public:
  // Only references are kept, so the dialog must outlive the object.
  explicit Abrenta(F& f) : f_(f), r_(f.Q_Relatorio), rd_(f.RDprint1) {}

  // The header texts and the date must be worked out before the loop, as a break inside it already
  // prints them.
  void Imprime() {
    f_.RDprint2.FonteTamanhoPadrao = print::FonteTamanho::S17cpp;
    l_ = kBase;
    r_.First();
    const std::string sif = Txt(r_, "SIF_EMPRESA");
    remetente_ = sif + " - " + Digitado(f_.edit_remetente, Txt(r_, "REMETENTE"));
    // Unlike the sender and the shipper, a typed consignee is trimmed before it prints.
    consignatario_ = !Apara(f_.edit_consignatario->Text()).empty() ? Apara(f_.edit_consignatario->Text())
                                                                   : Txt(r_, "CONSIGNATARIO");
    // The shipper falls back to the sender's column, as the form has always printed it.
    embarcador_ = sif + " - " + Digitado(f_.edit_embarcador, Txt(r_, "REMETENTE"));
    // A typed date wins; an empty one, which is not above 0, gives way to the report's.
    data_ = f_.edit_data_emissao->Date() > 0 ? f_.edit_data_emissao->Date() : Data(r_, "DATA_EMISSAO");
    QString obs = Observacao(f_);

    while (!r_.Eof()) {
      // Checked before printing, so ten rows exactly do not open a second page.
      if (Cheia()) Quebra(true);
      rd_.ImpF(l_, 6, Txt(r_, "DESCRICAO"), {print::comp17});
      rd_.ImpF(l_, 68, Peso(Num(r_, "PESO"), 15), {print::comp17});
      rd_.ImpF(l_, 92, Qtde(Num(r_, "QUANTIDADE"), 10), {print::comp17});
      rd_.ImpF(l_, 110, Txt(r_, "NATUREZA_VOLUME"), {print::comp17});
      qtde_ += Num(r_, "QUANTIDADE");
      peso_ += Num(r_, "PESO");
      r_.Next();
      // Remembers the last item's line, where a break writes "CONTINUA...".
      ultima_ = l_++;
      F::VerificaDiversos(f_);
    }
    if (!f_.Memo1->Lines().empty() || l_ - kBase < kCapacidade) {
      if (Cheia()) Quebra(false);
      // The rule separates items from what follows, so it is left out at the top of a page without
      // items.
      if (l_ != kBase) rd_.ImpF(l_++, 6, RepeteCaractere("*", 73), {print::normal});
    }
    // No limit of three pieces here: a text of 300 characters prints as 126, 126 and 48, breaking
    // pages as needed. The loop stops once only blanks remain.
    while (!obs.trimmed().isEmpty()) {
      if (Cheia()) Quebra(false);
      rd_.ImpF(l_++, 6, Peca(f_, obs, 0, 126), {print::comp17});
      obs = obs.mid(126);
    }
    // The label follows the last line printed and takes no item line of its own. After a full page
    // it lands on 25, the first line of the block, starting at column 6 while the invoice numbers
    // start at 22.
    rd_.ImpF(l_, 6, "Temp.: " + f_.edGrau1->Text() + " " + f_.edGrau2->Text(), {print::comp17});
    Totais(true, false);
  }

private:
  static constexpr int kBase = 15, kCapacidade = 10;
  bool Cheia() const { return l_ - kBase == kCapacidade; }
  // Totais must run before Novapagina, since it prints on the page being left. The sums restart
  // here, so the ones printed at the end cover the last page alone.
  void Quebra(bool noItem) {
    Totais(false, noItem);
    rd_.ImpF(ultima_, 124, "CONTINUA...", {print::comp17});
    rd_.Novapagina();
    l_ = kBase;
    qtde_ = peso_ = 0;
  }

  // comTotais is set only for the closing page. noItem tells a break in the row loop from the
  // later ones and matters only for the place of shipment.
  void Totais(bool comTotais, bool noItem) {
    // When ticked, the dialog's edt fields replace the prepared names and print as typed, with no
    // SIF number put before them.
    const bool transf = f_.CheckBox2->Checked();
    auto imp = [&](int l, int c, const std::string& t) { rd_.ImpF(l, c, t, {print::comp17}); };
    imp(25, 22, Txt(r_, "NOTAS"));
    imp(25, 52, f_.edSerie->Text());
    if (comTotais) {
      imp(25, 68, Peso(peso_, 15));
      imp(25, 92, Qtde(qtde_, 10));
    }
    imp(27, 90, transf ? f_.edtRemetente->Text() : remetente_);
    imp(28, 28, transf ? f_.edtMarca->Text() : Txt(r_, "NOME_FANTASIA") + " - S.I.F.: " + Txt(r_, "SIF_EMPRESA"));
    imp(28, 90, f_.ImprimeDiversos ? "DIVERSOS" : consignatario_);
    imp(29, 35, transf ? f_.edtEstabelecimentoOrigem->Text() : Txt(r_, "ESTABELECIMENTO_ORIGEM"));
    imp(29, 90, transf ? f_.edtEmbarcador->Text() : embarcador_);
    imp(30, 52, Txt(r_, "PLACA_VEICULO"));
    imp(30, 90, f_.ImprimeDiversos ? "DIVERSOS" : Txt(r_, "DESTINO"));
    imp(31, 35, HoraLacre(f_));
    imp(31, 90, Txt(r_, "NUMERO_LACRE"));
    // Zero copies leave the field blank.
    if (f_.edVias->Value() > 0) rd_.Imp(33, 71, db::FormatFloat("00", f_.edVias->Value()));
    // The typed place of shipment is used only at a break among the items with the box ticked;
    // otherwise the report's place prints, cut to 21 characters.
    const std::string embarque =
        noItem && transf ? f_.edtPontoEmbarque->Text() : Primeiros(Txt(r_, "PONTO_EMBARQUE"), 21);
    rd_.ImpF(35, 54, embarque, {print::normal});
    rd_.ImpF(35, 92, db::FormatDateTime("dd", data_), {print::normal});
    rd_.ImpF(35, 102, Mes(data_), {print::normal});
    rd_.ImpF(35, 132, db::FormatDateTime("yy", data_), {print::normal});
  }

  F& f_;
  db::Query& r_;
  print::ImpressoraMatricial& rd_;
  // Starts on the first item line, a valid position even before a row has printed.
  int l_ = 0, ultima_ = kBase;
  double qtde_ = 0, peso_ = 0;
  std::string remetente_, consignatario_, embarcador_;
  db::TDateTime data_ = 0;
};

// --- Abrenta Para -------------------------------------------------------------------------

class AbrentaPara {
public:
  // This form prints on RDprint2, so settings made on the dialog's other printer object do not
  // reach it.
  explicit AbrentaPara(F& f) : f_(f), r_(f.Q_Relatorio), rd_(f.RDprint2) {}

  // Same course as the form above, with fourteen items a page, at most three observation lines and
  // the sums on every page.
  void Imprime() {
    rd_.FonteTamanhoPadrao = print::FonteTamanho::S17cpp;
    l_ = kBase;
    r_.First();
    const QString obs = Observacao(f_);
    const std::string sif = Txt(r_, "SIF_EMPRESA");
    remetente_ = sif + " - " + Digitado(f_.edit_remetente, Txt(r_, "REMETENTE"));
    consignatario_ = !Apara(f_.edit_consignatario->Text()).empty() ? Apara(f_.edit_consignatario->Text())
                                                                   : Txt(r_, "CONSIGNATARIO");
    embarcador_ = sif + " - " + Digitado(f_.edit_embarcador, Txt(r_, "REMETENTE"));
    data_ = f_.edit_data_emissao->Date() > 0 ? f_.edit_data_emissao->Date() : Data(r_, "DATA_EMISSAO");

    while (!r_.Eof()) {
      if (Cheia()) Quebra();
      rd_.ImpF(l_, 4, Txt(r_, "DESCRICAO"), {print::comp17});
      rd_.ImpF(l_, 66, Peso(Num(r_, "PESO"), 15), {print::comp17});
      rd_.ImpF(l_, 85, Qtde(Num(r_, "QUANTIDADE"), 10), {print::comp17});
      rd_.ImpF(l_, 108, Txt(r_, "NATUREZA_VOLUME"), {print::comp17});
      qtde_ += Num(r_, "QUANTIDADE");
      peso_ += Num(r_, "PESO");
      r_.Next();
      ultima_ = l_++;
      F::VerificaDiversos(f_);
    }
    // Fourteen rows without an observation skip the rule, as no line is left for it. With an
    // observation the page breaks first and the new one starts with the text, not the rule.
    if (!obs.isEmpty() || l_ - kBase < kCapacidade) {
      if (Cheia()) Quebra();
      if (l_ != kBase) rd_.ImpF(l_++, 4, RepeteCaractere("*", 73), {print::normal});
    }
    const std::vector<std::string> pecas = TresPecas(f_, obs, 126);
    for (size_t i = 0; i < pecas.size(); ++i) {
      // The page closed before the third line names the chosen company as the shipper.
      if (Cheia()) Quebra(i == 2);
      rd_.ImpF(l_++, 4, pecas[i], {print::comp17});
    }
    rd_.ImpF(l_, 4, "Temp.: " + f_.edGrau1->Text() + " " + f_.edGrau2->Text(), {print::comp17});
    Totais(false);
  }

private:
  static constexpr int kBase = 15, kCapacidade = 14;
  bool Cheia() const { return l_ - kBase == kCapacidade; }
  // The block reads the sums before they are cleared, so each page shows its own.
  void Quebra(bool embarcadorDaEmpresa = false) {
    Totais(embarcadorDaEmpresa);
    rd_.ImpF(ultima_, 122, "CONTINUA...", {print::comp17});
    rd_.Novapagina();
    l_ = kBase;
    qtde_ = peso_ = 0;
  }

  void Totais(bool embarcadorDaEmpresa) {
    const bool transf = f_.CheckBox2->Checked();
    auto imp = [&](int l, int c, const std::string& t) { rd_.ImpF(l, c, t, {print::comp17}); };
    imp(30, 23, Txt(r_, "NOTAS"));
    imp(30, 53, f_.edSerie->Text());
    imp(30, 66, Peso(peso_, 15));
    imp(30, 85, Qtde(qtde_, 10));
    imp(32, 88, transf ? f_.edtRemetente->Text() : remetente_);
    imp(33, 88, f_.ImprimeDiversos ? "DIVERSOS" : consignatario_);
    imp(34, 36, transf ? f_.edtEstabelecimentoOrigem->Text() : Txt(r_, "ESTABELECIMENTO_ORIGEM"));
    // The company's name counts only while CheckBox2 is off; when ticked, the typed shipper wins
    // on the next line.
    const std::string embarcador =
        embarcadorDaEmpresa ? Txt(r_, "SIF_EMPRESA") + " - " + Txt(f_.Q_Empresa, "NOME_EMPRESA") : embarcador_;
    imp(34, 88, transf ? f_.edtEmbarcador->Text() : embarcador);
    imp(35, 50, Txt(r_, "PLACA_VEICULO"));
    imp(35, 88, f_.ImprimeDiversos ? "DIVERSOS" : Txt(r_, "DESTINO"));
    imp(36, 35, HoraLacre(f_));
    imp(36, 88, Txt(r_, "NUMERO_LACRE"));
    rd_.ImpF(40, 75, db::FormatDateTime("dd", data_), {print::normal});
    rd_.ImpF(40, 98, Mes(data_), {print::normal});
    // Four digits of the year here.
    rd_.ImpF(40, 125, db::FormatDateTime("yyyy", data_), {print::normal});
  }

  F& f_;
  db::Query& r_;
  print::ImpressoraMatricial& rd_;
  int l_ = 0, ultima_ = kBase;
  double qtde_ = 0, peso_ = 0;
  std::string remetente_, consignatario_, embarcador_;
  db::TDateTime data_ = 0;
};

// --- Marvosa ------------------------------------------------------------------------------

// The company's billing date, the company bound; today when the report has
// no company, the database gives no date or the query fails.
db::TDateTime DataFaturamento(F& f, const db::Field* empresa) {
  // The null test must come first, as the caller passes a null pointer when the report is closed,
  // empty or lacks the column.
  if (!empresa || empresa->IsNull() || Apara(empresa->AsString()).empty()) return f.Hoje();
  // A failed query must not stop the print: a std::exception is swallowed and control falls
  // through to today's date. A query of its own leaves the report's current row alone.
  try {
    db::Query q(f.Q_Relatorio.GetDatabase());
    q.SQL().SetText("SELECT Talvo_ven.pkg_nota_saida.data_faturamento(:empresa) Data_Faturamento   FROM dual ");
    q.ParamByName("empresa").SetAsInteger(empresa->AsInteger());
    q.Open();
    if (!q.IsEmpty() && !q.FieldByName("Data_Faturamento").IsNull())
      return q.FieldByName("Data_Faturamento").AsDateTime();
  } catch (const std::exception&) {
  }
  return f.Hoje();
}

class Marvosa {
public:
  // Keeps references alone and prints on RDprint1.
  explicit Marvosa(F& f) : f_(f), r_(f.Q_Relatorio), rd_(f.RDprint1) {}

  // The page size is set before anything prints, because every position below is meant for this
  // form.
  void Imprime() {
    rd_.TamanhoQteLinhas = 44;
    rd_.TamanhoQteColunas = 94;
    rd_.FonteTamanhoPadrao = print::FonteTamanho::S10cpp;
    l_ = kBase;
    r_.First();
    if (f_.edit_data_emissao->Date() > 0) {
      data_ = f_.edit_data_emissao->Date();
    } else {
      // The field is looked up only on an open report with rows. The database is asked for a date
      // only when none was typed.
      const db::Field* empresa = r_.Active() && !r_.IsEmpty() ? r_.FindField("CODIGO_EMPRESA") : nullptr;
      data_ = DataFaturamento(f_, empresa);
    }
    const QString obs = Observacao(f_);
    // No SIF number is put before the names here; the block prints it on a line of its own.
    remetente_ = Digitado(f_.edit_remetente, Txt(r_, "REMETENTE"));
    consignatario_ = Digitado(f_.edit_consignatario, Txt(r_, "CONSIGNATARIO"));

    while (!r_.Eof()) {
      if (Cheia()) Quebra();
      rd_.ImpF(l_, 4, Primeiros(Txt(r_, "DESCRICAO"), 50), {print::comp17});
      rd_.Imp(l_, 55, Peso(Num(r_, "PESO"), 10));
      rd_.Imp(l_, 66, Qtde(Num(r_, "QUANTIDADE"), 7));
      rd_.Imp(l_, 78, Txt(r_, "NATUREZA_VOLUME"));
      r_.Next();
      ultima_ = l_++;
      F::VerificaDiversos(f_);
    }
    // Ten rows without an observation leave the rule out; with one, the text opens a new page
    // instead.
    if (!obs.isEmpty() || l_ - kBase < kCapacidade) {
      if (Cheia()) Quebra();
      if (l_ != kBase) rd_.Imp(l_++, 3, RepeteCaractere("*", 90));
    }
    // Three pieces of 86 print at most 258 characters.
    for (const std::string& peca : TresPecas(f_, obs, 86)) {
      if (Cheia()) Quebra();
      rd_.Imp(l_++, 4, peca);
    }
    Bloco();
  }

private:
  static constexpr int kBase = 12, kCapacidade = 10;
  bool Cheia() const { return l_ - kBase == kCapacidade; }
  // Bloco comes before Novapagina, while the finished page is still the current one. There are no
  // sums to clear on this form.
  void Quebra() {
    Bloco();
    rd_.Imp(ultima_ + 1, 4, "CONTINUA...");
    rd_.Novapagina();
    l_ = kBase;
  }

  // Prints at fixed positions on every page. The consignee and the destination give way to
  // "DIVERSOS" according to the rows read up to this call.
  void Bloco() {
    rd_.Imp(24, 12, Txt(r_, "NOTAS"));
    rd_.Imp(24, 45, f_.edSerie->Text());
    rd_.Imp(24, 75, f_.edGrau1->Text() + " " + f_.edGrau2->Text());
    rd_.Imp(26, 18, remetente_);
    rd_.Imp(26, 56, f_.ImprimeDiversos ? "DIVERSOS" : consignatario_);
    rd_.Imp(27, 17, "MARVOSA - SIF " + Txt(r_, "SIF"));
    rd_.Imp(28, 23, "MARVOSA");
    rd_.Imp(28, 56, Txt(f_.Q_Empresa, "NOME_EMPRESA"));
    rd_.Imp(29, 18, Txt(r_, "PLACA_VEICULO"));
    rd_.Imp(29, 53, f_.ImprimeDiversos ? "DIVERSOS" : Txt(r_, "DESTINO"));
    rd_.Imp(30, 24, HoraLacre(f_));
    rd_.Imp(31, 13, Txt(r_, "NUMERO_LACRE"));
    if (f_.edVias->Value() > 0) rd_.Imp(32, 55, f_.edVias->Text());
    rd_.ImpF(34, 47, Primeiros(Txt(r_, "PONTO_EMBARQUE"), 21), {print::comp17});
    rd_.Imp(34, 66, db::FormatDateTime("dd", data_));
    rd_.Imp(34, 71, Mes(data_));
    rd_.Imp(34, 89, db::FormatDateTime("yy", data_));
  }

  F& f_;
  db::Query& r_;
  print::ImpressoraMatricial& rd_;
  // One above the first item line, so that ultima_ + 1 points at kBase until a row has printed.
  int l_ = 0, ultima_ = kBase - 1;
  std::string remetente_, consignatario_;
  db::TDateTime data_ = 0;
};

}  // namespace

// A new object for each print, so the line counter, sums and names never carry over from an
// earlier certificate.
void ImprimeCertificadoSanitarioAbrenta(TF_CertificadoInspecao& f) { Abrenta(f).Imprime(); }
void ImprimeCertificadoSanitarioAbrentaPara(TF_CertificadoInspecao& f) { AbrentaPara(f).Imprime(); }
void ImprimeCertificadoSanitarioMarvosa(TF_CertificadoInspecao& f) { Marvosa(f).Imprime(); }

void RegistraLayoutsCertificadoSanitarioAbrenta() {
  const struct {
    const char* rotina;
    void (*imprime)(TF_CertificadoInspecao&);
  } layouts[] = {
      {"ImprimeCertificadoSanitarioAbrenta", ImprimeCertificadoSanitarioAbrenta},
      {"ImprimeCertificadoSanitarioAbrentaPara", ImprimeCertificadoSanitarioAbrentaPara},
      {"ImprimeCertificadoSanitarioMarvosa", ImprimeCertificadoSanitarioMarvosa},
  };
  for (const auto& l : layouts) {
    // The function pointer is copied and captured by value, because the layouts array is local and
    // gone by the time a callback runs.
    auto imprime = l.imprime;
    RegistraLayoutImpressao(l.rotina, TipoImpressao::CertificadoSanitario, [imprime](void* formulario) {
      // The registry passes the address of a pointer to the dialog, so it takes two dereferences
      // to reach the form.
      imprime(**static_cast<TF_CertificadoInspecao**>(formulario));
    });
  }
}
