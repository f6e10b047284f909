#include "printing/U_ImpressaoCertificadoAvulsoPelundo.h"

#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/CertificadoItens.h"
#include "printing/U_ImpressaoNotaSaida.h"  // LinhasObservacao
#include "printing/U_Impressao_Guia_Transito_Abrenta.h"  // SifPlanta
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

using certificado::ImprimeComprimido;
using certificado::ItensCertificado;
using certificado::Txt;
using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

constexpr int kLargura = 132;  // observation and fill lines

// The data block from line 25 (the inedible form calls it on 24); it prints
// the dialog's totals as the items last wrote them and leaves the line on 25.
void ImprimeTotaisCertificadoSanitario(ItensCertificado& l, bool comestivel) {
  F& f = l.f;
  db::Query& r = f.Q_Relatorio;
  auto imp = [&](int linha, int coluna, const std::string& t) { ImprimeComprimido(f, linha, coluna, t); };
  const int desvio = comestivel ? -4 : 0;
  l.linha = 25;
  imp(25, 22, Txt(r, "NOTAS"));
  imp(25, 55, f.edSerie->Text());
  imp(25, 76 + desvio, certificado::PesoItem(f.Total_Peso));
  imp(25, 96 + desvio, certificado::QuantidadeBloco(f.Total_Quantidade));
  imp(25, 113 + desvio, f.edGrau1->Text() + " " + f.edGrau2->Text());
  if (comestivel) {
    const std::string marca = RetiraEspacos(Txt(r, "MARCA"));
    imp(27, 33, Txt(r, "PONTO_EMBARQUE"));
    imp(28, 33, marca.empty() ? "SIF " + SifPlanta("SIF_PELUNDO") : Txt(r, "MARCA"));
    imp(29, 33, certificado::TextoOrigem(f));
    imp(30, 33, certificado::TextoTransporte(f));
  }
  const std::string hora = certificado::HoraLacre(f);
  if (!hora.empty()) imp(31, 33, hora);
  imp(31, 89, f.edNumeroLacre->Text());
  imp(27, 89, Txt(r, "REMETENTE"));
  imp(28, 89, certificado::ConsignatarioBloco(l));
  imp(29, 89, Txt(r, "EMBARCADOR"));
  imp(30, 89, certificado::DestinoBloco(f));
  if (comestivel) {
    imp(33, 71, db::FormatFloat("00", f.edVias->Value()));
    imp(35, 62, AlinhaDireita(Txt(r, "CIDADE") + ",", 30));
    certificado::ImprimeDataHoje(f, 35, 94, 107, 130);
  } else {
    certificado::ImprimeDataHoje(f, 35, 75, 103, 121);
  }
}

}  // namespace

void ImprimeCertificadoAvulsoPelundo(F& f) {
  // No product: message and silent abort.
  const bool comestivel = f.VerificaProdutoComestivelNaoComestivel() == 1;
  const int desvio = comestivel ? -4 : 0;
  ItensCertificado l(f, comestivel ? certificado::AreaItens{15, 10, 124} : certificado::AreaItens{12, 12, 124},
                     [comestivel](ItensCertificado& i) { ImprimeTotaisCertificadoSanitario(i, comestivel); });
  l.ImprimeItens([&f, desvio](int linha) {
    db::Query& r = f.Q_Relatorio;
    ImprimeComprimido(f, linha, 4, Txt(r, "DESCRICAO"));
    ImprimeComprimido(f, linha, 76 + desvio, certificado::PesoItem(certificado::Num(r, "PESO")));
    ImprimeComprimido(f, linha, 96 + desvio, certificado::QuantidadeItem(certificado::Num(r, "QUANTIDADE")));
    ImprimeComprimido(f, linha, 113 + desvio, Txt(r, "NATUREZA_VOLUME"));
  });
  l.ImprimeLinhas(nota_saida::LinhasObservacao(f.Memo1->Text(), kLargura), 4, ItensCertificado::Continua::OndeOBlocoPara,
                  RepeteCaractere("*", kLargura));
  l.Fecha();
}
