#include "printing/GuiaTransitoAvulso.h"

#include <utility>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/U_ImpressaoGuiaTransitoAvulsoCordeva.h"
#include "printing/U_ImpressaoGuiaTransitoAvulsoKXTBeef.h"
#include "printing/U_ImpressaoGuiaTransitoAvulsoLRWAlimentos.h"
#include "printing/U_ImpressaoGuiaTransitoAvulsoPelundo.h"
#include "printing/U_ImpressaoGuiaTransitoAvulsoTarumbo.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/U_Impressao_Guia_Transito_Abrenta.h"  // SifPlanta
#include "printing/U_Impressao_Guia_Transito_Avulso_Lusterna.h"
#include "printing/U_impressaoGuiaTransitoAvulsoZembra.h"
#include "printing/U_impressaoGuiaTransitoAvulsoZembraPomarelo.h"

namespace guia_avulsa {

using certificado::Num;
using certificado::Txt;
using nota_saida::Comprimento;
using nota_saida::Copia;

namespace {
std::string Apara(const std::string& s) { return RetiraEspacos(s); }
bool Vazio(const std::string& s) { return Apara(s).empty(); }
}  // namespace

Dialogo& DialogoDoArgumento(void* argumento) { return **static_cast<Dialogo**>(argumento); }

Guia::Guia(Dialogo& f, const Itens& itens, Bloco bloco)
    : f_(f), itens_(itens), bloco_(std::move(bloco)) {}

void Guia::Imp(int linha, int coluna, const std::string& texto, bool normal) {
  f_.RDprint1.ImpF(linha, coluna, texto, {normal ? print::normal : print::comp17});
}

void Guia::Quebra(int continua) {
  bloco_(*this);
  linha_ = itens_.primeira;
  if (continua) Imp(ultima_, continua, "CONTINUA...");
  f_.RDprint1.Novapagina();
  qtde_ = peso_ = 0;
}

void Guia::ImprimeItens() {
  db::Query& r = f_.Q_Relatorio;
  r.First();
  consignatario_ = Txt(r, "CONSIGNATARIO");
  if (itens_.consignatarioMax > 0) consignatario_ = Copia(consignatario_, 1, itens_.consignatarioMax);
  destino_ = Txt(r, "DESTINO");
  linha_ = itens_.primeira;
  qtde_ = peso_ = 0;
  while (!r.Eof()) {
    if (Cheia()) Quebra(itens_.continua);
    Imp(linha_, itens_.descricao, Txt(r, "DESCRICAO"));
    Imp(linha_, itens_.peso, AlinhaDireita(db::FormatFloat(",0.000", Num(r, "PESO")), 15));
    Imp(linha_, itens_.quantidade, AlinhaDireita(db::FormatFloat(",0.00", Num(r, "QUANTIDADE")), 10));
    Imp(linha_, itens_.natureza, Txt(r, "NATUREZA_VOLUME"));
    qtde_ += Num(r, "QUANTIDADE");
    peso_ += Num(r, "PESO");
    r.Next();
    ultima_ = linha_++;
    f_.Consignatario_Ini = consignatario_;
    f_.Destino_Ini = destino_;
    f_.Total_Quantidade = qtde_;
    f_.Total_Peso = peso_;
    f_.VerificaDiversos();
  }
}

void Guia::TerminaPreenchida(int largura, int coluna) {
  const bool memo = !f_.Memo1->Lines().empty();
  if (memo && Cheia()) Quebra(itens_.continua);
  for (const std::string& l : nota_saida::LinhasObservacao(f_.Memo1->Text(), largura)) {
    if (Cheia()) Quebra(0);
    Imp(linha_++, coluna, l);
  }
  while (linha_ - itens_.primeira < itens_.capacidade) Imp(linha_++, coluna, RepeteCaractere("*", largura));
  bloco_(*this);
}

void Guia::TerminaTresPecas(int regra, int colunaRegra, int continuaRegra, int largura, int colunaObs,
                            const int continuaPeca[3]) {
  if (!f_.Memo1->Lines().empty() || !Cheia()) {
    if (Cheia()) Quebra(continuaRegra);
    if (linha_ != itens_.primeira) Imp(linha_++, colunaRegra, RepeteCaractere("*", regra), true);
  }
  const std::string texto = f_.Memo1->Text();
  const int n = Comprimento(Apara(texto));
  for (int k = 0; k < 3; ++k) {
    const int inicio = k * largura + 1;
    if (n < inicio) break;
    if (Cheia()) Quebra(continuaPeca[k]);
    Imp(linha_++, colunaObs, Dialogo::RemoveChar(Apara(Copia(texto, inicio, largura))));
  }
  bloco_(*this);
}

void ImprimeBlocoProprio(Dialogo& f, const BlocoProprio& b, const std::string& consignatario) {
  db::Query& r = f.Q_Relatorio;
  auto imp = [&](const Pos& p, const std::string& texto, bool normal = false) {
    if (p) f.RDprint1.ImpF(p.l, p.c, texto, {normal ? print::normal : print::comp17});
  };
  db::Query& d = f.Q_Verifica_Imprime_Dados;
  const bool dados = d.Active() && !d.IsEmpty() && Num(d, "IMPRIME_DADOS_CERTIFICADO") == 1;
  const std::string meio = f.edMeioTransporte->Text(), placa = f.edPlaca->Text();
  std::string transporte;
  if (dados) {
    transporte = "RODOVIARIO";
    if (!Vazio(meio)) transporte += " - " + meio;
    if (!Vazio(placa)) transporte += " - " + placa;
  } else {
    if (!Vazio(meio)) transporte = meio;
    if (!Vazio(placa)) transporte += (transporte.empty() ? "RODOVIARIO" : "") + std::string(" - ") + placa;
  }
  const std::string origem = dados ? Txt(r, "MARCA") + " - S.I.F " + Txt(r, "SIF")
                                   : Txt(r, "ESTABELECIMENTO_ORIGEM") + "- S.I.F " + f.EdtSif->Text();
  std::string marca = Txt(r, "MARCA");
  if (b.sifMarca && Vazio(marca)) marca = "SIF " + SifPlanta(b.sifMarca);

  imp(b.notas, Txt(r, "NOTAS"));
  imp(b.serie, f.edSerie->Text());
  imp(b.peso, AlinhaDireita(db::FormatFloat(",0.000", f.Total_Peso), 15));
  imp(b.quantidade, AlinhaDireita(db::FormatFloat(",0.00", f.Total_Quantidade), 10));
  imp(b.graus, f.edGrau1->Text() + " " + f.edGrau2->Text());
  imp(b.ponto, Txt(r, "PONTO_EMBARQUE"));
  imp(b.remetente, Txt(r, "REMETENTE"));
  imp(b.marca, marca);
  imp(b.consignatario, f.ImprimeDiversos ? "DIVERSOS" : consignatario);
  imp(b.origem, origem);
  imp(b.embarcador, Txt(r, "EMBARCADOR"));
  imp(b.transporte, transporte);
  imp(b.destino, f.ImprimeDiversos ? "DIVERSOS" : Txt(r, "DESTINO"));
  const db::TDateTime hora = f.DezeziDateTimeEdit3->Time();
  if (hora != 0) imp(b.hora, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, hora));
  imp(b.lacre, f.edNumeroLacre->Text());
  imp(b.vias, db::FormatFloat("00", f.edVias->Value()));
  const db::TDateTime hoje = f.Hoje();
  imp(b.cidade, AlinhaDireita(Txt(r, "CIDADE"), 24) + ",", true);
  imp(b.dia, db::FormatDateTime("dd", hoje), true);
  imp(b.mes, MesPorExtenso(db::DecodeDateTime(hoje).month), true);
  imp(b.ano, db::FormatDateTime("yy", hoje), true);
}

}  // namespace guia_avulsa

void RegistraLayoutsGuiaTransitoAvulso() {
  const struct {
    const char* rotina;
    void (*layout)(void*);
  } guias[] = {
      {"ImprimeGuiaTransitoAvulsoKXTBeef", &ImprimeGuiaTransitoAvulsoKXTBeef},
      {"ImprimeGuiaTransitoAvulsoLRWAlimentos", &ImprimeGuiaTransitoAvulsoLRWAlimentos},
      {"ImprimeGuiaTransitoAvulsoPelundo", &ImprimeGuiaTransitoAvulsoPelundo},
      {"ImprimeGuiaTransitoAvulsoTarumbo", &ImprimeGuiaTransitoAvulsoTarumbo},
      {"ImprimeGuiaTransitoAvulsoLusterna", &ImprimeGuiaTransitoAvulsoLusterna},
      {"ImprimeGuiaTransitoAvulsoZembra", &ImprimeGuiaTransitoAvulsoZembra},
      {"ImprimeGuiaTransitoAvulsoZembraPomarelo", &ImprimeGuiaTransitoAvulsoZembraPomarelo},
      {"ImprimeGuiaTransitoAvulsoCordeva", &ImprimeGuiaTransitoAvulsoCordeva},
  };
  for (const auto& g : guias) RegistraLayoutImpressao(g.rotina, TipoImpressao::GuiaTransito, g.layout);
}
