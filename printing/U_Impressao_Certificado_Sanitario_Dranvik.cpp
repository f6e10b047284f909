#include "printing/U_Impressao_Certificado_Sanitario_Dranvik.h"

#include <QString>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "printing/TelaCertificadoInspecao.h"
#include "printing/TelaCertificadoInspecaoAvulsa.h"
#include "printing/U_Impressao_Certificado_Sanitario_Kalumbo.h"
#include "printing/U_Impressao_Certificado_Sanitario_KalumboNorte.h"

namespace {

using FA = TF_CertificadoInspecaoAvulsa;

constexpr int kBase = 11;
constexpr int kItensPagina = 12;
constexpr int kPedacoObservacao = 126;

using certificado::Txt;
using certificado::Num;
// What the run reads once at its start.
struct Partes {
  std::string remetente, consignatario, embarcador, destino;
};

void TotaisAvulso(FA& f, const Partes& p, double peso, double volume) {
  print::ImpressoraMatricial& rd = f.RDprint1;
  auto imp = [&](int l, int c, const std::string& t, print::TipoFonte fonte = print::comp17) {
    rd.ImpF(l, c, t, {fonte});
  };
  imp(24, 22, f.Edit8->Text());
  imp(24, 52, f.Edit9->Text());
  imp(24, 76, AlinhaDireita(db::FormatFloat(",0.000", peso), 15));
  imp(24, 97, AlinhaDireita(db::FormatFloat(",0.00", volume), 10));
  imp(24, 116, f.Edit10->Text() + " " + f.Edit11->Text());
  imp(26, 86, p.remetente);
  imp(27, 86, p.consignatario);
  imp(28, 86, p.embarcador);
  imp(28, 36, f.Edit14->Text());
  imp(29, 29, f.Edit3->Text());
  imp(29, 86, p.destino);
  imp(30, 30, f.Edit5->Text());
  imp(30, 86, f.Edit6->Text() + " / " + f.Edit14->Text());
  imp(31, 61, f.Edit7->Text());
  const db::TDateTime hoje = f.Hoje();
  imp(34, 76, db::FormatDateTime("dd", hoje), print::normal);
  imp(34, 86, MesPorExtenso(DecompoeDataHora(hoje).Mes), print::normal);
  imp(34, 126, db::FormatDateTime("yy", hoje), print::normal);
}

}  // namespace

void ImprimeCertificadoSanitarioAvulsoDranvik(TF_CertificadoInspecaoAvulsa& f) {
  print::ImpressoraMatricial& rd = f.RDprint1;
  db::Query& q = f.Q_Certificado_Avulsa;
  QString obs = QString::fromStdString(f.Memo1->Text()).trimmed();
  int l = kBase;
  // Line of the last item printed; before any item, the area's last line,
  // so "CONTINUA..." of an observation-only page has a place.
  int ultima = kBase + kItensPagina - 1;
  double peso = 0, volume = 0;

  q.First();
  const Partes partes{f.Edit13->Text(), f.Edit2->Text(), f.Edit15->Text(), f.Edit4->Text()};

  auto quebra = [&] {
    TotaisAvulso(f, partes, peso, volume);
    rd.ImpF(ultima, 124, "CONTINUA...", {print::comp17});
    rd.Novapagina();
    peso = volume = 0;
    l = kBase;
  };

  while (!q.Eof()) {
    if (l - kBase == kItensPagina) quebra();
    rd.ImpF(l, 9, Txt(q, "DESCRICAO"), {print::comp17});
    rd.ImpF(l, 76, AlinhaDireita(db::FormatFloat(",0.000", Num(q, "PESO")), 15), {print::comp17});
    rd.ImpF(l, 97, AlinhaDireita(db::FormatFloat(",0.00", Num(q, "VOLUME")), 10), {print::comp17});
    rd.ImpF(l, 110, Txt(q, "NATUREZA"), {print::comp17});
    volume += Num(q, "VOLUME");
    peso += Num(q, "PESO");
    q.Next();
    ultima = l++;
  }

  if (!f.Memo1->Lines().empty() || l - kBase < kItensPagina) {
    if (l - kBase == kItensPagina) quebra();
    if (l != kBase) rd.ImpF(l++, 9, RepeteCaractere("*", 73), {print::normal});
  }

  // The observation in pieces of 126, the last one completed with "X", and
  // the rest of the item area crossed out; every character prints, on a
  // further page when the area is full.
  while (!obs.isEmpty() || l - kBase < kItensPagina) {
    if (l - kBase == kItensPagina) quebra();
    if (obs.size() < kPedacoObservacao) obs += QString(kPedacoObservacao - obs.size(), QChar('X'));
    rd.ImpF(l++, 9, FA::RemoveChar(f, obs.left(kPedacoObservacao).trimmed().toStdString()), {print::comp17});
    obs.remove(0, kPedacoObservacao);
  }

  TotaisAvulso(f, partes, peso, volume);
}

namespace {

using F = TF_CertificadoInspecao;

// KalumboNorte's statement with the invoice's row count and the order's
// certificate observation.
std::vector<std::string> LinhasRelatorioDranvik() {
  std::vector<std::string> linhas;
  for (const std::string& l : LinhasRelatorioKalumboNorte()) {
    // The form's own spelling of the grouped company address.
    linhas.push_back(l == "               , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO"
                         ? "               , EMPRESA.ENDERECO||' ' ||EMPRESA.NUMERO"
                         : l);
    // The invoice's row count beside the run's (SQLite resolves no column of
    // the derived table inside a window of the outer select).
    if (l.find(" QUANTIDADE_TOTAL") != std::string::npos)
      linhas.push_back("            , COUNT(*) OVER(PARTITION BY NOTA.NOTA_SAIDA) QTDE_ITEM_NOTA");
    else if (l == "            , PED.SEQUENCIAL_PEDIDO")
      linhas.push_back("            , PED.OBSERVACAO_CERTIFICADO ");
    else if (l == "               , PED.SEQUENCIAL_PEDIDO")
      linhas.push_back("               , PED.OBSERVACAO_CERTIFICADO ");
  }
  return linhas;
}

struct Textos {
  std::string consignatario, remetente, embarcador;
  db::TDateTime data = 0;
};

void TotaisDranvik(F& f, const Textos& t, const std::string& nota, double qtde, double peso) {
  print::ImpressoraMatricial& rd = f.RDprint2;
  db::Query& r = f.Q_Relatorio;
  const bool linha = r.Active() && !r.IsEmpty();
  auto rel = [&](const char* coluna) { return linha ? Txt(r, coluna) : std::string(); };
  auto imp = [&](int l, int c, const std::string& s, print::TipoFonte fonte = print::comp17) {
    rd.ImpF(l, c, s, {fonte});
  };
  imp(24, 22, nota);
  imp(24, 52, f.edSerie->Text());
  imp(24, 76, AlinhaDireita(db::FormatFloat(",0.000", peso), 15));
  imp(24, 97, AlinhaDireita(db::FormatFloat(",0.00", qtde), 10));
  imp(24, 116, f.edGrau1->Text() + " " + f.edGrau2->Text());
  imp(26, 86, t.remetente);
  imp(27, 86, f.ImprimeDiversos ? "DIVERSOS" : t.consignatario);
  imp(28, 86, t.embarcador);
  imp(29, 29, rel("MEIO_TRANSPORTE"));
  imp(29, 86, f.ImprimeDiversos ? "DIVERSOS" : rel("DESTINO"));
  imp(30, 30, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, f.DezeziDateTimeEdit3->Time()));
  imp(30, 86, rel("NUMERO_LACRE"));
  imp(31, 61, db::FormatFloat("00", f.edVias->Value()));
  imp(34, 76, db::FormatDateTime("dd", t.data), print::normal);
  imp(34, 86, MesPorExtenso(DecompoeDataHora(t.data).Mes), print::normal);
  imp(34, 126, db::FormatDateTime("yy", t.data), print::normal);
}

// The memo and the order's certificate observation of the current row.
QString ObservacaoDaLinha(F& f) {
  db::Query& r = f.Q_Relatorio;
  const std::string pedido = r.Active() && !r.IsEmpty() ? Txt(r, "OBSERVACAO_CERTIFICADO") : std::string();
  return QString::fromStdString(f.Memo1->Text() + " " + pedido).trimmed();
}

// What the typed text says, or the report's when nothing but blanks was typed.
std::string Digitado(const ui::Edit* e, const std::string& relatorio) {
  return QString::fromStdString(e->Text()).trimmed().isEmpty() ? relatorio : e->Text();
}

}  // namespace

void ImprimeCertificadoSanitarioDranvik(TF_CertificadoInspecao& f) {
  print::ImpressoraMatricial& rd = f.RDprint2;
  db::Query& r = f.Q_Relatorio;
  r.Close();
  r.SQL().Clear();
  for (const std::string& linha : LinhasRelatorioDranvik()) r.SQL().Add(linha);
  r.Open();
  r.First();

  Textos t;
  const bool vazio = r.IsEmpty();
  t.consignatario = Digitado(f.edit_consignatario, vazio ? std::string() : Txt(r, "CONSIGNATARIO"));
  if (!vazio && Txt(r, "REMETENTE") == "CERPALHA") {
    t.remetente = RazaoSocialEmpresa3(r.GetDatabase());
    t.embarcador = "FRIGORIFICO KALUMBO LTDA";
  } else {
    t.remetente = Digitado(f.edit_remetente, vazio ? std::string() : Txt(r, "REMETENTE"));
    t.embarcador = Digitado(f.edit_embarcador, vazio ? std::string() : Txt(r, "EMBARCADOR"));
  }
  t.data = f.edit_data_emissao->Date() > 0 ? f.edit_data_emissao->Date() : DataHoraServidor();
  const std::string consignatarioRelatorio = vazio ? std::string() : Txt(r, "CONSIGNATARIO");
  const std::string destinoRelatorio = vazio ? std::string() : Txt(r, "DESTINO");

  int l = kBase, marca = kBase, itensNota = 0;
  double qtde = 0, peso = 0;
  double anterior = vazio ? 0 : Num(r, "NOTAS");

  auto quebra = [&] {
    TotaisDranvik(f, t, Txt(r, "NOTAS"), qtde, peso);
    l = kBase;
    rd.ImpF(marca, 124, "CONTINUA...", {print::comp17});
    rd.Novapagina();
    qtde = peso = 0;
  };

  while (!r.Eof()) {
    if (Num(r, "NOTAS") != anterior) {
      TotaisDranvik(f, t, db::FloatToStr(anterior), qtde, peso);
      l = kBase;
      itensNota = 0;
      rd.Novapagina();
      qtde = peso = 0;
      anterior = Num(r, "NOTAS");
    }
    if (l - kBase == kItensPagina) quebra();
    rd.ImpF(l, 9, Txt(r, "DESCRICAO"), {print::comp17});
    rd.ImpF(l, 76, AlinhaDireita(db::FormatFloat(",0.000", Num(r, "PESO")), 15), {print::comp17});
    rd.ImpF(l, 97, AlinhaDireita(db::FormatFloat(",0.00", Num(r, "QUANTIDADE")), 10), {print::comp17});
    rd.ImpF(l, 110, Txt(r, "NATUREZA_VOLUME"), {print::comp17});
    ++itensNota;
    qtde += Num(r, "QUANTIDADE");
    peso += Num(r, "PESO");
    ++l;

    // The observation of this invoice's order: at the foot of a page its
    // items fill, as soon as exactly its lines are left, and after its last
    // item; longer than the lines left, it goes on over a new page.
    const QString propria = ObservacaoDaLinha(f);
    if (!propria.isEmpty()) {
      QString obs = QString(kPedacoObservacao, QChar('*')) + "Obs:" + propria;
      const int linhas = static_cast<int>((obs.size() + kPedacoObservacao - 1) / kPedacoObservacao);
      if (kItensPagina - linhas == l - kBase ||
          static_cast<int>(Num(r, "QTDE_ITEM_NOTA")) == itensNota) {
        while (!obs.isEmpty() || l - kBase < kItensPagina) {
          if (l - kBase >= kItensPagina) {
            marca = l;
            quebra();
          }
          if (obs.size() < kPedacoObservacao) obs += QString(kPedacoObservacao - obs.size(), QChar('X'));
          rd.ImpF(l++, 9, F::RemoveChar(f, obs.left(kPedacoObservacao).trimmed().toStdString()), {print::comp17});
          obs.remove(0, kPedacoObservacao);
        }
      }
    }
    r.Next();
    marca = l;
    // Under METODO_C the DIVERSOS decision compares with these.
    f.Consignatario_Primeiro = consignatarioRelatorio;
    f.Destino_Primeiro = destinoRelatorio;
    F::VerificaDiversos(f);
  }

  if (ObservacaoDaLinha(f).isEmpty() && l - kBase < kItensPagina && l != kBase)
    rd.ImpF(l++, 9, RepeteCaractere("*", kPedacoObservacao), {print::comp17});

  TotaisDranvik(f, t, vazio ? std::string() : Txt(r, "NOTAS"), qtde, peso);
}

void RegistraLayoutsCertificadoSanitarioDranvik() {
  RegistraLayoutImpressao("ImprimeCertificadoSanitarioDranvik", TipoImpressao::CertificadoSanitario,
                          [](void* formulario) {
                            ImprimeCertificadoSanitarioDranvik(**static_cast<TF_CertificadoInspecao**>(formulario));
                          });
  RegistraLayoutImpressao("ImprimeCertificadoSanitarioAvulsoDranvik", TipoImpressao::CertificadoSanitario,
                          [](void* formulario) {
                            ImprimeCertificadoSanitarioAvulsoDranvik(
                                **static_cast<TF_CertificadoInspecaoAvulsa**>(formulario));
                          });
}
