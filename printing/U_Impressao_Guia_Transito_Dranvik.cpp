#include "printing/U_Impressao_Guia_Transito_Dranvik.h"

#include <QString>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/TelaCertificadoInspecao.h"  // the column readers the certificates share
#include "printing/TelaCertificadoInspecaoAvulsa.h"

namespace {

using FA = TF_CertificadoInspecaoAvulsa;

constexpr int kBase = 12;
constexpr int kItensPagina = 15;
constexpr int kLinhasObservacao = 14;  // the observation and its "X" lines end on line 25
constexpr int kPedacoObservacao = 126;

using certificado::Txt;
using certificado::Num;
struct Partes {
  std::string consignatario, destino, remetente, embarcador;
};

void TotaisGuiaAvulsa(FA& f, const Partes& p, double peso, double volume, bool cidade) {
  print::ImpressoraMatricial& rd = f.RDprint1;
  auto imp = [&](int l, int c, const std::string& t, print::TipoFonte fonte = print::comp17) {
    rd.ImpF(l, c, t, {fonte});
  };
  imp(27, 18, f.Edit8->Text());
  imp(27, 58, f.Edit9->Text());
  imp(27, 76, AlinhaDireita(db::FormatFloat(",0.000", peso), 15));
  imp(27, 96, AlinhaDireita(db::FormatFloat(",0.00", volume), 9));
  imp(27, 122, f.Edit10->Text() + " " + f.Edit11->Text());
  imp(29, 28, f.Edit12->Text());
  imp(29, 84, p.remetente);
  imp(31, 28, "CARIMBO OFICIAL");
  imp(31, 84, p.consignatario);
  imp(32, 35, f.Edit14->Text());
  imp(32, 86, p.embarcador);
  imp(34, 33, f.Edit3->Text());
  imp(34, 84, p.destino);
  imp(35, 35, f.Edit5->Text());
  imp(35, 84, f.Edit6->Text() + " / " + f.Edit14->Text());
  imp(37, 74, f.Edit7->Text());
  if (cidade && f.Q_Empresa.Active() && !f.Q_Empresa.IsEmpty())
    imp(39, 72, Txt(f.Q_Empresa, "DESCRICAO_CIDADE"));
  const db::TDateTime hoje = f.Hoje();
  imp(39, 98, db::FormatDateTime("dd", hoje), print::normal);
  imp(39, 110, MesPorExtenso(DecompoeDataHora(hoje).Mes), print::normal);
  imp(39, 128, db::FormatDateTime("yyyy", hoje), print::normal);
}

}  // namespace

void ImprimeGuiaTransitoAvulsoDranvik(TF_CertificadoInspecaoAvulsa& f) {
  print::ImpressoraMatricial& rd = f.RDprint1;
  db::Query& q = f.Q_Certificado_Avulsa;
  int l = kBase;
  double peso = 0, volume = 0;

  q.First();
  const Partes partes{f.Edit2->Text(), f.Edit4->Text(), f.Edit13->Text(), f.Edit15->Text()};

  auto quebra = [&](bool cidade) {
    TotaisGuiaAvulsa(f, partes, peso, volume, cidade);
    rd.Novapagina();
    peso = volume = 0;
    l = kBase;
  };

  while (!q.Eof()) {
    if (l - kBase == kItensPagina) quebra(true);
    rd.ImpF(l, 5, Txt(q, "DESCRICAO"), {print::comp17});
    rd.ImpF(l, 76, AlinhaDireita(db::FormatFloat(",0.000", Num(q, "PESO")), 15), {print::comp17});
    rd.ImpF(l, 96, AlinhaDireita(db::FormatFloat(",0.00", Num(q, "VOLUME")), 9), {print::comp17});
    rd.ImpF(l, 115, Txt(q, "NATUREZA"), {print::comp17});
    volume += Num(q, "VOLUME");
    peso += Num(q, "PESO");
    q.Next();
    ++l;
  }

  if (!f.Memo1->Lines().empty() || l - kBase < kItensPagina) {
    if (l - kBase == kItensPagina) quebra(false);
    if (l != kBase) rd.ImpF(l++, 5, RepeteCaractere("*", 74), {print::normal});
  }

  // A copy of the memo's text: the screen's memo stays as typed.
  QString obs = QString::fromStdString(f.Memo1->Text()).trimmed();
  if (!obs.isEmpty()) obs.prepend("OBS:");
  // Every character prints: when the items leave no room, the observation
  // goes on a new page.
  while (!obs.isEmpty() || l - kBase < kLinhasObservacao) {
    if (l - kBase >= kLinhasObservacao) quebra(true);
    if (obs.size() < kPedacoObservacao) obs += QString(kPedacoObservacao - obs.size(), QChar('X'));
    rd.ImpF(l++, 5, FA::RemoveChar(f, obs.left(kPedacoObservacao).trimmed().toStdString()), {print::comp17});
    obs.remove(0, kPedacoObservacao);
  }

  TotaisGuiaAvulsa(f, partes, peso, volume, true);
}

void RegistraLayoutsGuiaTransitoDranvik() {
  RegistraLayoutImpressao("ImprimeGuiaTransitoAvulsoDranvik", TipoImpressao::GuiaTransito, [](void* formulario) {
    ImprimeGuiaTransitoAvulsoDranvik(**static_cast<TF_CertificadoInspecaoAvulsa**>(formulario));
  });
}
