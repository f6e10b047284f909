#include "printing/FormaVessaroAvulsa.h"

#include <QString>
#include <algorithm>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "printing/U_Impressao_Certificado_Avulso_Ternilo.h"
#include "printing/U_Impressao_Certificado_Avulso_Vessaro.h"
#include "printing/U_Impressao_Certificado_Avulso_Vessaro_Morvilo.h"
#include "printing/U_Impressao_Certificado_Avulso_Vessaro_Talpeda.h"
#include "printing/U_ImpressaoCertificadoAvulsoVessaroQuarne.h"
#include "printing/U_ImpressaoGuiaTransitoAvulsoVessaroQuarne.h"
#include "printing/U_Impressao_Guia_Transito_Avulso_Fenzola.h"
#include "printing/U_Impressao_Guia_Transito_Avulso_Quarne.h"
#include "printing/U_Impressao_Guia_Transito_Avulso_Vessaro.h"
#include "printing/U_Impressao_Guia_Transito_Avulso_Vessaro_Talpeda.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace vessaro_avulso {
namespace {

using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
using certificado::Num;
using certificado::Txt;

constexpr int kMaximoLinhasObservacao = 8;

// The invoice's products by edibility, edible first: an invoice with both
// prints the edible form.
constexpr const char* kSqlComestivel =
    " DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL"
    "  FROM TALVO_MAT.NOTA_SAIDA NOTA"
    "  JOIN TALVO_MAT.ITEM_NOTA_SERVICO ITEM ON ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA"
    "  JOIN TALVO_VEN.PRODUTO PROD ON PROD.CODIGO_PRODUTO = ITEM.CODIGO_PRODUTO"
    " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = :NOTA AND NOTA.CODIGO_EMPRESA = :EMPRESA"
    " ORDER BY 1 DESC";

// Where a page's block is printed from: before a further item, after the
// last item (a page the observation runs over), or at the very end.
enum class Momento { AntesDeItem, AposItens, Fim };

QString Q(const std::string& s) { return QString::fromStdString(s); }

class Documento {
public:
  Documento(F& f, const Forma& forma) : f_(f), forma_(forma), r_(f.Q_Relatorio) {}

  void Imprime() {
    EscolheVariante();
    if (forma_.linhasPagina) {
      f_.RDprint1.TamanhoQteLPP = print::TamanhoLPP::Oito;
      f_.RDprint1.TamanhoQteLinhas = forma_.linhasPagina;
    }
    const int primeira = v_->primeira, fim = v_->primeira + v_->capacidade;  // fim: first line past the area
    r_.First();
    consignatario_ = Txt(r_, "CONSIGNATARIO");
    embarcador_ = Txt(r_, "EMBARCADOR");
    // VerificaDiversos compares with the first row, as the frame's loop sets it.
    f_.Consignatario_Ini = consignatario_;
    f_.Destino_Ini = Txt(r_, "DESTINO");

    QString obs = Observacao();
    const int largura = forma_.largura;
    reservadas_ = std::min(kMaximoLinhasObservacao, static_cast<int>((obs.size() + largura - 1) / largura));
    ultimaX_ = fim - 1 - reservadas_;
    l_ = primeira;
    int itens = 0;
    while (!r_.Eof()) {
      ++itens;
      if (l_ >= fim) Quebra(Momento::AntesDeItem);
      ImprimeItem();
      quantidade_ += Num(r_, "QUANTIDADE");
      peso_ += Num(r_, "PESO");
      r_.Next();
      ++l_;
      f_.VerificaDiversos();
      // The first page's observation in its reserved lines under its items.
      if (itens == v_->capacidade - reservadas_)
        while (!obs.isEmpty() && l_ < fim) Peca(obs);
    }
    // The last page carries the observation again, unless the only page already
    // holds it; what did not fit there runs on.
    if (itens != v_->capacidade - reservadas_) obs = Observacao();
    if (forma_.observacaoAposItens) {
      for (;;) {
        while (!obs.isEmpty() && l_ < fim) Peca(obs);
        if (l_ < fim && l_ <= ultimaX_) X();
        if (obs.isEmpty()) break;
        Quebra(Momento::AposItens);
      }
    } else {
      while (!obs.isEmpty() || l_ < fim) {
        if (l_ >= fim) Quebra(Momento::AposItens);
        if (l_ <= ultimaX_)
          X();
        else
          Peca(obs);
      }
    }
    Fecha(Momento::Fim);
  }

private:
  void EscolheVariante() {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(std::string("SELECT") + (forma_.marca ? std::string(" ") + forma_.marca : std::string()) +
                    kSqlComestivel);
    q.ParamByName("NOTA").SetAsInteger(f_.Documento().sequencialNotaSaida);
    q.ParamByName("EMPRESA").SetAsInteger(f_.Documento().codigoEmpresa);
    q.Open();
    if (q.IsEmpty()) {
      ui::MessageDlg("Não há produtos para imprimir!", ui::mtError, ui::mbOK);
      ui::Abort();
    }
    const bool comestivel = !q.FieldByName("COMESTIVEL").IsNull() && q.FieldByName("COMESTIVEL").AsInteger() == 1;
    v_ = comestivel ? &forma_.comestivel : &forma_.naoComestivel;
  }

  QString Observacao() const { return Q(f_.Memo1->Text()).trimmed(); }

  void Imp(int linha, int coluna, const std::string& texto) {
    f_.RDprint1.ImpF(linha, v_->deslocamento + coluna, texto, {print::comp17});
  }
  void Imp(const Pos& p, const std::string& texto) {
    if (p.l > 0) Imp(p.l, p.c, texto);
  }

  void ImprimeItem() {
    if (v_->colCodigo) Imp(l_, v_->colCodigo, Txt(r_, "CODIGO_PRODUTO_SIF"));
    Imp(l_, v_->colDescricao, Txt(r_, "DESCRICAO"));
    Imp(l_, v_->colPeso, AlinhaDireita(db::FormatFloat(",0.000", Num(r_, "PESO")), 15));
    Imp(l_, v_->colQuantidade, AlinhaDireita(db::FormatFloat(",0.00", Num(r_, "QUANTIDADE")), 10));
    Imp(l_, v_->colNatureza, Txt(r_, "NATUREZA_VOLUME"));
  }

  // The next piece of the observation on the current line (nothing once used up).
  void Peca(QString& obs) {
    const QString peca = obs.left(forma_.largura).trimmed();
    obs = obs.mid(forma_.largura);
    if (!peca.isEmpty()) Imp(l_, v_->colObservacao, F::RemoveChar(peca.toStdString()));
    ++l_;
  }
  void X() { Imp(l_++, v_->colX, RepeteCaractere("x", forma_.largura)); }

  void Quebra(Momento m) {
    Fecha(m);
    l_ = v_->primeira;
    f_.RDprint1.Novapagina();
    quantidade_ = peso_ = 0;
  }

  static Pos Coluna(Pos p, int coluna) {
    if (coluna) p.c = coluna;
    return p;
  }

  void Fecha(Momento m) {
    const Fechamento& p = v_->fecha;
    const bool antesDeItem = m == Momento::AntesDeItem;
    Imp(p.notas, Txt(r_, "NOTAS"));
    std::string serie = f_.edSerie->Text();
    const bool tres = forma_.serieTres && serie == "1";
    if (tres) serie = "3";
    Imp(tres && antesDeItem ? Coluna(p.serie, v_->serieTresQuebra) : p.serie, serie);
    Imp(p.peso, AlinhaDireita(db::FormatFloat(",0.000", peso_), 15));
    Imp(p.quantidade, AlinhaDireita(db::FormatFloat(",0.00", quantidade_), 10));
    if (f_.edGrau1->Text() != "0") Imp(p.graus, f_.edGrau1->Text() + " " + f_.edGrau2->Text());
    Imp(p.embarque, Txt(r_, "PONTO_EMBARQUE"));
    Imp(antesDeItem ? Coluna(p.remetente, v_->remetenteQuebra) : p.remetente, Txt(r_, "REMETENTE"));
    Imp(p.firma, forma_.firma);
    Imp(p.marca, Txt(r_, "MARCA"));
    Imp(antesDeItem ? Coluna(p.consignatario, v_->consignatarioQuebra) : p.consignatario, consignatario_);
    const std::string sif = f_.EdtSif->Text();
    Imp(p.sif, "SIF - " + (forma_.sifDigitado && !Q(sif).trimmed().isEmpty() ? sif : Txt(r_, "SIF")));
    Imp(p.embarcador, embarcador_);
    const std::string transporte = f_.edMeioTransporte->Text();
    Imp(p.transporte, !transporte.empty() ? transporte : "ROD: " + f_.edPlaca->Text());
    Imp(p.destino, Txt(r_, "DESTINO"));
    const db::TDateTime hora = f_.DezeziDateTimeEdit3->Time();
    if (hora != 0)
      Imp(p.hora, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, hora));
    else if (forma_.horaXs)
      Imp(p.hora, "XXXXXX");
    Imp(p.lacre, f_.edNumeroLacre->Text());
    Imp(antesDeItem ? p.vias : Coluna(p.vias, v_->viasFinal), db::FormatFloat("00", f_.edVias->Value()));
    const db::TDateTime hoje = f_.Hoje();
    Imp(p.cidade, AlinhaDireita(Txt(r_, "PONTO_EMBARQUE"), 30));
    Imp(p.dia, db::FormatDateTime("dd", hoje));
    Imp(p.mes, MesPorExtenso(DecompoeDataHora(hoje).Mes));
    Imp(p.ano, db::FormatDateTime(forma_.ano, hoje));
  }

  F& f_;
  const Forma& forma_;
  db::Query& r_;
  const Variante* v_ = nullptr;
  int l_ = 0, reservadas_ = 0, ultimaX_ = 0;
  double quantidade_ = 0, peso_ = 0;
  std::string consignatario_, embarcador_;
};

template <void (*Layout)(F&)>
void Registra(const char* rotina, TipoImpressao tipo) {
  RegistraLayoutImpressao(rotina, tipo, [](void* formulario) { Layout(**static_cast<F**>(formulario)); });
}

}  // namespace

void Imprime(F& f, const Forma& forma) { Documento(f, forma).Imprime(); }

}  // namespace vessaro_avulso

void RegistraLayoutsCertificadoGuiaVessaroAvulso() {
  using vessaro_avulso::Registra;
  const TipoImpressao c = TipoImpressao::CertificadoSanitario, g = TipoImpressao::GuiaTransito;
  Registra<ImprimeCertificadoAvulsoVessaro>("ImprimeCertificadoAvulsoVessaro", c);
  Registra<ImprimeCertificadoAvulsoVessaroTalpeda>("ImprimeCertificadoAvulsoVessaroTalpeda", c);
  Registra<ImprimeCertificadoAvulsoVessaroMorvilo>("ImprimeCertificadoAvulsoVessaroMorvilo", c);
  Registra<ImprimeCertificadoAvulsoVessaroQuarne>("ImprimeCertificadoAvulsoVessaroQuarne", c);
  Registra<ImprimeCertificadoAvulsoTernilo>("ImprimeCertificadoAvulsoTernilo", c);
  Registra<ImprimeGuiaTransitoAvulsoVessaro>("ImprimeGuiaTransitoAvulsoVessaro", g);
  Registra<ImprimeGuiaTransitoAvulsoVessaroTalpeda>("ImprimeGuiaTransitoAvulsoVessaroTalpeda", g);
  Registra<ImprimeGuiaTransitoAvulsoVessaroQuarne>("ImprimeGuiaTransitoAvulsoVessaroQuarne", g);
  Registra<ImprimeGuiaTransitoAvulsoFenzola>("ImprimeGuiaTransitoAvulsoFenzola", g);
  Registra<ImprimeGuiaTransitoAvulsoQuarne>("ImprimeGuiaTransitoAvulsoQuarne", g);
}
