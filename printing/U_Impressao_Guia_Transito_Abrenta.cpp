/*
 * Prints four transit guides through one engine: a table of columns and sizes per form drives the
 * shared loop for items and observation, and a separate closing block per form fills fixed lines
 * at the foot. One line counter and two running totals link these parts; a full page writes its
 * block, starts a new page and resets them. Names, date and observation are settled on the
 * report's first row, before the loop moves on. Each entry point builds a short-lived printer
 * object, and registration makes the same functions reachable by routine name.
 */
#include "printing/U_Impressao_Guia_Transito_Abrenta.h"

#include <QString>
#include <QStringList>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_JustificaTexto.h"
#include "foundation/U_TALVO.h"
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
std::string Apara(const std::string& s) { return Q(s).trimmed().toStdString(); }
// Counts characters of the QString, not bytes of the std::string, so an accented letter is not cut
// in half at the limit.
std::string Primeiros(const std::string& s, int n) { return Q(s).left(n).toStdString(); }
// Trimming only decides whether something was typed; the text is returned with its spaces as
// entered. Blanks alone count as nothing typed.
std::string Digitado(ui::Edit* e, const std::string& doRelatorio) {
  return !Apara(e->Text()).empty() ? e->Text() : doRelatorio;
}
std::string Peso(double v, int largura) { return AlinhaDireita(db::FormatFloat(",0.000", v), largura); }
std::string Qtde(double v, int largura) { return AlinhaDireita(db::FormatFloat(",0.00", v), largura); }

enum class Firma { Abrenta, AbrentaPara, Lusterna, Bralmira };

// The constants below fill this by position, so a field added or moved here must be matched in all
// four. The closing blocks repeat the weight and quantity columns as literals: moving one here
// means moving its total there.
struct Forma {
  Firma firma;
  int base, capacidade;
  int colDescricao, colPeso, colQtde, larguraQtde, colNatureza;
  const char* quantidade;  // column counted: QUANTIDADE, or NUMERO_VOLUMES (packages)
  const char* natureza;    // NATUREZA_VOLUME, or EMBALAGEM
  int asteriscos, colAsteriscos;
  // The text is printed after one space that the width does not count: with column 12 it starts at
  // 13.
  int colObs, colLinha, larguraLinha;
  bool obsNormal;    // "OBS:" and the lines in the default font, else condensed
  bool justifica;    // memo lines widened to the width, else cut to it
};

const Forma kAbrenta{Firma::Abrenta, 15, 10, 6, 70, 90, 9, 110, "QUANTIDADE", "NATUREZA_VOLUME",
                     74, 6, 6, 12, 72, false, true};
const Forma kAbrentaPara{Firma::AbrentaPara, 15, 14, 4, 66, 85, 9, 108, "QUANTIDADE", "NATUREZA_VOLUME",
                         74, 4, 4, 10, 72, true, true};
const Forma kLusterna{Firma::Lusterna, 14, 10, 6, 70, 90, 9, 110, "QUANTIDADE", "NATUREZA_VOLUME",
                      74, 6, 6, 12, 72, false, false};
const Forma kBralmira{Firma::Bralmira, 19, 19, 4, 73, 95, 9, 115, "NUMERO_VOLUMES", "EMBALAGEM",
                      78, 2, 4, 8, 74, false, true};

// The lines of a memo text as the screen's memo holds them.
std::vector<std::string> Linhas(const QString& texto) {
  std::vector<std::string> linhas;
  // Splitting an empty text would give one empty line and print a bare "OBS:".
  if (texto.isEmpty()) return linhas;
  for (QString l : texto.split('\n')) {
    // Text with "\r\n" endings splits into "A\r" and "B"; the leftover would reach the printer and
    // count towards the width.
    if (l.endsWith('\r')) l.chop(1);
    linhas.push_back(l.toStdString());
  }
  return linhas;
}

// The company's billing date (the company bound), or nothing when the
// report has no company or the query fails.
bool LeDataFaturamento(F& f, db::TDateTime& data, bool& temLinha) {
  // Cleared first so that every early return leaves it defined. A true result with temLinha false
  // means the query ran but gave no row; a row with a null date gives 0.
  temLinha = false;
  const db::Field* empresa = f.Q_Relatorio.Active() && !f.Q_Relatorio.IsEmpty()
                                 ? f.Q_Relatorio.FindField("CODIGO_EMPRESA")
                                 : nullptr;
  if (!empresa || empresa->IsNull() || Apara(empresa->AsString()).empty()) return false;
  try {
    db::Query q(f.Q_Relatorio.GetDatabase());
    q.SQL().SetText("SELECT talvo_ven.pkg_nota_saida.data_faturamento(:empresa) Data_Faturamento FROM dual");
    q.ParamByName("empresa").SetAsInteger(empresa->AsInteger());
    q.Open();
    if (q.IsEmpty()) return true;
    temLinha = true;
    const db::Field& d = q.FieldByName("Data_Faturamento");
    data = d.IsNull() ? 0 : d.AsDateTime();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// One object serves one print. It keeps references to the screen, report, printer and form table,
// so these must outlive it.
class Guia {
public:
  Guia(F& f, const Forma& forma) : f_(f), r_(f.Q_Relatorio), rd_(f.RDprint2), g_(forma) {}

  void Imprime() {
    const Firma firma = g_.firma;
    rd_.FonteTamanhoPadrao = print::FonteTamanho::S17cpp;
    if (firma == Firma::Bralmira) {
      rd_.TamanhoQteLPP = print::TamanhoLPP::Oito;
      rd_.TamanhoQteLinhas = 68;
    }
    l_ = g_.base;
    r_.First();
    // This form ignores the typed names. The other two members stay empty because its block reads
    // those columns from the report itself.
    if (firma == Firma::Lusterna) {
      consignatario_ = Txt(r_, "CONSIGNATARIO");
    } else {
      // Kept from the first row, so these names stay the same on all pages, while the blocks read
      // other columns from the row current at that moment.
      consignatario_ = Digitado(f_.edit_consignatario, Txt(r_, "CONSIGNATARIO"));
      remetente_ = Digitado(f_.edit_remetente, Txt(r_, "REMETENTE"));
      embarcador_ = Digitado(f_.edit_embarcador, Txt(r_, "EMBARCADOR"));
    }
    // A copy of the memo, joined with the order's observation: the screen's stays as typed.
    QString memo = Q(f_.Memo1->Text());
    const QString obsPedido = Q(Txt(r_, "OBSERVACAO_CERTIFICADO")).trimmed();
    // Only the joint differs: memo "A\n" with observation "B" gives the lines "A" and " B" where
    // the memo is not trimmed first, and the single line "A B" on the other forms.
    if (!obsPedido.isEmpty())
      memo = ((firma == Firma::Bralmira ? memo : memo.trimmed()) + " " + obsPedido).trimmed();
    const std::vector<std::string> linhas = Linhas(memo);
    // Must run before the loop, since some forms take the date from the first row.
    data_ = DataGuia();

    while (!r_.Eof()) {
      // Tested before writing, not after, so a report that exactly fills the page does not open an
      // empty one.
      if (Cheia()) Quebra(false);
      Imp(l_, g_.colDescricao, Txt(r_, "DESCRICAO"));
      Imp(l_, g_.colPeso, Peso(Num(r_, "PESO"), 15));
      Imp(l_, g_.colQtde, Qtde(Num(r_, g_.quantidade), g_.larguraQtde));
      Imp(l_, g_.colNatureza, Txt(r_, g_.natureza));
      qtde_ += Num(r_, g_.quantidade);
      peso_ += Num(r_, "PESO");
      r_.Next();
      ++l_;
      F::VerificaDiversos(f_);
    }
    // A page exactly full with no observation ends here without asterisks; with an observation it
    // breaks first. The row is also skipped at the top of a page, where no items stand above it.
    if (!linhas.empty() || l_ - g_.base < g_.capacidade) {
      if (Cheia()) Quebra(false);
      if (l_ != g_.base) rd_.ImpF(l_++, g_.colAsteriscos, RepeteCaractere("*", g_.asteriscos), {print::normal});
    }
    const print::Fontes fonte = g_.obsNormal ? print::Fontes{print::normal} : print::Fontes{print::comp17};
    for (size_t i = 0; i < linhas.size(); ++i) {
      if (Cheia()) Quebra(true);
      if (i == 0 || l_ == g_.base) rd_.ImpF(l_, g_.colObs, "OBS:", fonte);
      const std::string linha =
          g_.justifica ? JustificaTexto(linhas[i], g_.larguraLinha) : Primeiros(linhas[i], g_.larguraLinha);
      rd_.ImpF(l_++, g_.colLinha, " " + linha, fonte);
    }
    // The breaks close only the pages before this one, so the last page gets its block here.
    Bloco(false);
    // Must follow the block, which still reads ImprimeDiversos.
    if (firma == Firma::Bralmira) f_.ChecouDiversos = f_.ImprimeDiversos = false;
  }

private:
  db::TDateTime DataGuia() {
    const db::TDateTime digitada = f_.edit_data_emissao->Date();
    switch (g_.firma) {
      case Firma::Abrenta:
      case Firma::AbrentaPara:
        return digitada > 0 ? digitada : Data(r_, "DATA_EMISSAO");
      // The billing date only decides between today and the first row's date; its value is not
      // used, nor is a typed date.
      case Firma::Lusterna: {
        // Once the billing date can be read the guide carries the first invoice's date.
        db::TDateTime faturamento = 0;
        bool temLinha = false;
        if (!LeDataFaturamento(f_, faturamento, temLinha) || !temLinha) return f_.Hoje();
        return Data(r_, "DATA_EMISSAO");
      }
      // A typed date wins without running the query.
      case Firma::Bralmira: {
        if (digitada > 0) return digitada;
        db::TDateTime faturamento = 0;
        bool temLinha = false;
        if (!LeDataFaturamento(f_, faturamento, temLinha) || !temLinha || faturamento == 0) return f_.Hoje();
        return faturamento;
      }
    }
    return f_.Hoje();
  }

  // Equality is enough because the counter rises by one and is tested before each line; a larger
  // step could jump past the limit.
  bool Cheia() const { return l_ - g_.base == g_.capacidade; }
  // The block must print before the totals are cleared. Pages holding only observation lines
  // therefore show zero totals.
  void Quebra(bool naObservacao) {
    Bloco(naObservacao);
    rd_.Novapagina();
    l_ = g_.base;
    qtde_ = peso_ = 0;
  }

  void Imp(int l, int c, const std::string& t) { rd_.ImpF(l, c, t, {print::comp17}); }
  // Zero stands for no time, so 00:00 prints blank.
  std::string HoraLacre() const {
    const db::TDateTime hora = f_.DezeziDateTimeEdit3->Time();
    return hora != 0 ? db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, hora) : std::string();
  }
  std::string Mes() const { return MesPorExtenso(DecompoeDataHora(data_).Mes); }
  std::string Temperatura() const { return "Temp.: " + f_.edGrau1->Text() + " " + f_.edGrau2->Text(); }
  std::string Diversos(const std::string& valor) const { return f_.ImprimeDiversos ? "DIVERSOS" : valor; }
  std::string LacreSif() { return Txt(r_, "NUMERO_LACRE") + " / S.I.F " + Txt(r_, "SIF"); }

  void Bloco(bool naObservacao) {
    switch (g_.firma) {
      case Firma::Abrenta: BlocoAbrenta(); break;
      case Firma::AbrentaPara: BlocoAbrentaPara(naObservacao); break;
      case Firma::Lusterna: BlocoLusterna(); break;
      case Firma::Bralmira: BlocoBralmira(); break;
    }
  }

  // With the box ticked, the typed texts replace the report's values even when empty, and the
  // inspection number prefix goes with them.
  void BlocoAbrenta() {
    const bool transf = f_.CheckBox2->Checked();
    const std::string sif = Txt(r_, "SIF_EMPRESA");
    Imp(25, 22, Txt(r_, "NOTAS"));
    Imp(25, 52, f_.edSerie->Text());
    Imp(25, 70, Peso(peso_, 15));
    Imp(25, 90, Qtde(qtde_, 9));
    Imp(25, 110, Temperatura());
    Imp(27, 90, transf ? f_.edtRemetente->Text() : sif + " - " + remetente_);
    Imp(28, 25, transf ? f_.edtMarca->Text() : Txt(r_, "NOME_FANTASIA") + " - S.I.F.: " + sif);
    Imp(28, 90, Diversos(consignatario_));
    Imp(29, 35, transf ? f_.edtEstabelecimentoOrigem->Text() : Txt(r_, "ESTABELECIMENTO_ORIGEM"));
    Imp(29, 90, transf ? f_.edtEmbarcador->Text() : sif + " - " + embarcador_);
    Imp(30, 50, Txt(r_, "PLACA_VEICULO"));
    Imp(30, 90, Diversos(Txt(r_, "DESTINO")));
    Imp(31, 35, HoraLacre());
    Imp(31, 90, LacreSif());
    rd_.ImpF(35, 54, Primeiros(transf ? f_.edtPontoEmbarque->Text() : Txt(r_, "PONTO_EMBARQUE"), 21), {print::normal});
    rd_.ImpF(35, 91, db::FormatDateTime("dd", data_), {print::normal});
    rd_.ImpF(35, 103, Mes(), {print::normal});
    rd_.ImpF(35, 132, db::FormatDateTime("yy", data_), {print::normal});
  }

  void BlocoAbrentaPara(bool naObservacao) {
    const bool transf = f_.CheckBox2->Checked();
    const std::string sif = Txt(r_, "SIF_EMPRESA");
    // A page closed in the middle of the observation has its own columns for the notes and series.
    Imp(30, naObservacao ? 27 : 23, Txt(r_, "NOTAS"));
    Imp(30, naObservacao ? 50 : 53, f_.edSerie->Text());
    Imp(30, 66, Peso(peso_, 15));
    Imp(30, 85, Qtde(qtde_, 10));
    Imp(30, 108, Temperatura());
    Imp(32, 88, transf ? f_.edtRemetente->Text() : sif + " - " + remetente_);
    Imp(33, 88, Diversos(consignatario_));
    Imp(34, 90, transf ? f_.edtEmbarcador->Text() : sif + " - " + embarcador_);
    Imp(35, 50, Txt(r_, "PLACA_VEICULO"));
    Imp(35, 88, Diversos(Txt(r_, "DESTINO")));
    Imp(36, 35, HoraLacre());
    Imp(36, 88, LacreSif());
    rd_.ImpF(40, 75, db::FormatDateTime("dd", data_), {print::normal});
    rd_.ImpF(40, 98, Mes(), {print::normal});
    rd_.ImpF(40, 125, db::FormatDateTime("yyyy", data_), {print::normal});
  }

  void BlocoLusterna() {
    const bool transf = f_.CheckBox2->Checked();
    // A transfer-split edit replaces the report's value only when it holds a text.
    auto transferencia = [&](ui::Edit* e, const std::string& valor) {
      return transf && !e->Text().empty() ? e->Text() : valor;
    };
    Imp(24, 25, Txt(r_, "NOTAS"));
    Imp(24, 52, f_.edSerie->Text());
    Imp(24, 70, Peso(peso_, 15));
    Imp(24, 90, Qtde(qtde_, 9));
    Imp(24, 110, Temperatura());
    Imp(27, 31, Primeiros(transferencia(f_.edtPontoEmbarque, Txt(r_, "PONTO_EMBARQUE")), 21));
    Imp(27, 90, transferencia(f_.edtRemetente, Txt(r_, "REMETENTE")));
    Imp(28, 25, transferencia(f_.edtMarca, "LUSTERNA - S.I.F.: " + SifPlanta("SIF_LUSTERNA")));
    Imp(28, 90, Diversos(consignatario_));
    Imp(29, 35, transferencia(f_.edtEstabelecimentoOrigem, Txt(r_, "ESTABELECIMENTO_ORIGEM")));
    Imp(29, 90, transferencia(f_.edtEmbarcador, Txt(r_, "EMBARCADOR")));
    Imp(30, 50, Txt(r_, "PLACA_VEICULO"));
    Imp(30, 90, Diversos(Txt(r_, "DESTINO")));
    Imp(31, 39, HoraLacre());
    Imp(31, 90, LacreSif());
    Imp(32, 80, f_.edVias->Text());
    // The city comes from the company query, not the report, and is aligned right so that it ends
    // at the same column whatever its length.
    rd_.ImpF(35, 33, AlinhaDireita(Txt(f_.Q_Empresa, "CIDADE"), 30), {print::normal});
    rd_.ImpF(35, 88, db::FormatDateTime("dd", data_), {print::normal});
    rd_.ImpF(35, 99, Mes(), {print::normal});
    rd_.ImpF(35, 126, db::FormatDateTime("yy", data_), {print::normal});
  }

  // This form does not consult the transfer box; the names come from the typed or first-row
  // values.
  void BlocoBralmira() {
    auto imp20 = [&](int l, int c, const std::string& t) { rd_.ImpF(l, c, t, {print::comp20}); };
    Imp(39, 19, Txt(r_, "NOTAS"));
    Imp(39, 56, f_.edSerie->Text());
    Imp(39, 73, Peso(peso_, 15));
    Imp(39, 95, Qtde(qtde_, 10));
    imp20(42, 23, Txt(r_, "PONTO_EMBARQUE"));
    imp20(42, 84, remetente_);
    imp20(44, 23, "BRALMIRA");
    imp20(44, 88, Diversos(consignatario_));
    imp20(46, 33, "S.I.F.: " + SifPlanta("SIF_BRALMIRA"));
    imp20(46, 88, embarcador_);
    imp20(48, 26, Txt(r_, "MEIO_TRANSPORTE"));
    imp20(48, 84, Diversos(Txt(r_, "DESTINO")));
    imp20(50, 23, HoraLacre());
    // Without a seal number the inspection number is left out too; the other three forms print the
    // pair regardless.
    if (!Txt(r_, "NUMERO_LACRE").empty()) imp20(50, 84, LacreSif());
    // Two digits at least: 2 prints as "02".
    Imp(51, 71, db::FormatFloat("00", f_.edVias->Value()));
    Imp(54, 66, Primeiros(Txt(r_, "CIDADE"), 20));
    Imp(54, 97, db::FormatDateTime("dd", data_));
    Imp(54, 107, Mes());
    Imp(54, 127, db::FormatDateTime("yyyy", data_));
  }

  F& f_;
  db::Query& r_;
  print::ImpressoraMatricial& rd_;
  const Forma& g_;
  // Next line to write, counted from the top of the page.
  int l_ = 0;
  double qtde_ = 0, peso_ = 0;
  std::string consignatario_, remetente_, embarcador_;
  db::TDateTime data_ = 0;
};

}  // namespace

std::string SifPlanta(const char* configuracao) {
  const db::Value v = LeConfiguracao(configuracao);
  // A null setting gives an empty text, so the forms print the label "S.I.F.: " with nothing after
  // it.
  return v.IsNull() ? std::string() : Apara(v.AsString());
}

void ImprimeGuiaTransitoAbrenta(TF_CertificadoInspecao& f) { Guia(f, kAbrenta).Imprime(); }
void ImprimeGuiaTransitoAbrentaPara(TF_CertificadoInspecao& f) { Guia(f, kAbrentaPara).Imprime(); }
void ImprimeGuiaTransitoLusterna(TF_CertificadoInspecao& f) { Guia(f, kLusterna).Imprime(); }
void ImprimeGuiaTransitoBralmira(TF_CertificadoInspecao& f) { Guia(f, kBralmira).Imprime(); }

void RegistraLayoutsGuiaTransitoAbrenta() {
  const struct {
    const char* rotina;
    void (*imprime)(TF_CertificadoInspecao&);
  } layouts[] = {
      {"ImprimeGuiaTransitoAbrenta", ImprimeGuiaTransitoAbrenta},
      {"ImprimeGuiaTransitoAbrentaPara", ImprimeGuiaTransitoAbrentaPara},
      {"ImprimeGuiaTransitoLusterna", ImprimeGuiaTransitoLusterna},
      {"ImprimeGuiaTransitoBralmira", ImprimeGuiaTransitoBralmira},
  };
  for (const auto& l : layouts) {
    // The function pointer is copied into the lambda because the table is local and gone by the
    // time a layout is called.
    auto imprime = l.imprime;
    RegistraLayoutImpressao(l.rotina, TipoImpressao::GuiaTransito, [imprime](void* formulario) {
      // The caller passes the address of a form pointer, hence the two dereferences; that pointer
      // must be set when the layout runs.
      imprime(**static_cast<TF_CertificadoInspecao**>(formulario));
    });
  }
}
