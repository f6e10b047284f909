#include "printing/U_Impressao_Certificado_Sanitario_Compacto.h"

#include <QString>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "printing/TelaCertificadoInspecao.h"

namespace {

using F = TF_CertificadoInspecao;

using certificado::Txt;
using certificado::Num;
std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
bool EmBranco(const std::string& s) { return Apara(s).empty(); }

enum class Firma { Pelundo, Cordeva, KXTBeef, LRWAlimentos };

struct Pos {
  int l = 0, c = 0;  // l 0: not printed
};

// One form: the item area and the closing block's positions.
struct Forma {
  int base, capacidade;
  int colDescricao, colPeso, colQtde, larguraQtde, colNatureza;
  int largura;  // of observation and filler lines, from colDescricao
  Pos continua;  // Cordeva: the line is the last item line printed
  int passoAntes, passoDepois;  // lines the block moves L before and after its first line
  Pos notas, serie, peso, qtde, graus, embarque, remetente, marca, consignatario, origem, embarcador, veiculo,
      destino, hora, lacre, vias, local, dia, mes, ano;
};

const Forma kPelundoComestivel{15, 10, 4, 72, 92, 9, 109, 132, {25, 124}, 0, 0,
                               {25, 22}, {25, 55}, {25, 72}, {25, 92}, {25, 109}, {27, 33}, {27, 89},
                               {28, 33}, {28, 89}, {29, 33}, {29, 89}, {30, 33}, {30, 89}, {31, 33},
                               {31, 89}, {33, 71}, {35, 62}, {35, 94}, {35, 107}, {35, 130}};
// The block's positions already hold the line it moves L by.
const Forma kPelundoNaoComestivel{12, 12, 4, 76, 96, 9, 113, 132, {25, 124}, 0, 0,
                                  {25, 22}, {25, 55}, {25, 76}, {25, 96}, {25, 113}, {}, {27, 89},
                                  {}, {28, 89}, {}, {29, 89}, {}, {30, 89}, {31, 33},
                                  {31, 89}, {}, {}, {35, 75}, {35, 103}, {35, 121}};
const Forma kCordeva{15, 22, 7, 93, 113, 12, 130, 150, {37, 135}, 0, 0,
                     {38, 20}, {38, 78}, {38, 93}, {}, {38, 130}, {41, 29}, {41, 96},
                     {42, 28}, {42, 98}, {43, 35}, {43, 95}, {44, 28}, {44, 93}, {45, 43},
                     {46, 25}, {47, 94}, {51, 67}, {51, 115}, {51, 124}, {51, 152}};
const Forma kKXTBeef{14, 10, 5, 78, 95, 9, 111, 132, {25, 125}, 0, 1,
                     {24, 20}, {24, 54}, {24, 78}, {24, 95}, {24, 111}, {26, 25}, {26, 93},
                     {27, 24}, {27, 94}, {28, 28}, {28, 93}, {29, 25}, {29, 92}, {30, 29},
                     {30, 93}, {31, 61}, {}, {33, 95}, {33, 105}, {33, 134}};
const Forma kLRWAlimentos{12, 11, 7, 75, 95, 9, 120, 130, {25, 125}, 1, 1,
                          {24, 25}, {24, 55}, {24, 75}, {24, 95}, {24, 120}, {26, 25}, {26, 87},
                          {27, 23}, {27, 89}, {28, 32}, {28, 88}, {29, 25}, {29, 84}, {30, 32},
                          {30, 87}, {31, 64}, {}, {34, 87}, {34, 95}, {34, 132}};

class Compacto {
public:
  Compacto(F& f, Firma firma) : f_(f), r_(f.Q_Relatorio), firma_(firma) {}

  void Imprime() {
    forma_ = &(firma_ == Firma::Cordeva ? kCordeva : firma_ == Firma::KXTBeef ? kKXTBeef
               : firma_ == Firma::LRWAlimentos                             ? kLRWAlimentos
                                                                            : kPelundoComestivel);
    if (firma_ != Firma::Cordeva) ConfereProdutos();
    const Forma& g = *forma_;
    l_ = g.base;
    r_.First();
    consignatario_ = Txt(r_, "CONSIGNATARIO");
    remetente_ = Txt(r_, "REMETENTE");
    embarcador_ = Txt(r_, "EMBARCADOR");
    destino_ = Txt(r_, "DESTINO");
    data_ = f_.Hoje();
    if (firma_ != Firma::Pelundo) {
      if (!EmBranco(f_.edit_consignatario->Text())) consignatario_ = f_.edit_consignatario->Text();
      if (!EmBranco(f_.edit_remetente->Text())) remetente_ = f_.edit_remetente->Text();
      if (!EmBranco(f_.edit_embarcador->Text())) embarcador_ = f_.edit_embarcador->Text();
      if (f_.edit_data_emissao->Date() > 0) data_ = f_.edit_data_emissao->Date();
      if (firma_ == Firma::LRWAlimentos) consignatario_ = QString::fromStdString(consignatario_).left(34).toStdString();
    }
    if (!r_.IsEmpty()) F::GravaDocumentoLotes(f_, F::LotesDocumento::Selecao);

    while (!r_.Eof()) {
      if (Cheia()) Quebra(true);
      Imp(l_, g.colDescricao, Txt(r_, "DESCRICAO"));
      Imp(l_, g.colPeso, AlinhaDireita(db::FormatFloat(",0.000", Num(r_, "PESO")), 15));
      Imp(l_, g.colQtde, AlinhaDireita(db::FormatFloat(",0.00", Num(r_, "QUANTIDADE")), g.larguraQtde));
      Imp(l_, g.colNatureza, Txt(r_, "NATUREZA_VOLUME"));
      if (firma_ == Firma::Cordeva) {
        const std::string datas = Apara(Txt(r_, "producao_validade_produto"));
        if (!datas.empty() && f_.CheckBox1->Checked()) {
          ++l_;
          Imp(l_, g.colDescricao, Completa(QString::fromStdString(datas), g.largura));
        }
      }
      qtde_ += Num(r_, "QUANTIDADE");
      peso_ += Num(r_, "PESO");
      r_.Next();
      ultima_ = l_++;
      f_.Consignatario_Primeiro = consignatario_;
      f_.Destino_Primeiro = destino_;
      f_.Total_Pagina_Qtde = qtde_;
      f_.Total_Pagina_Peso = peso_;
      F::VerificaDiversos(f_);
    }

    QString obs = QString::fromStdString(JuntaLinhas(F::RemoveChar(f_, Observacao())));
    if (!obs.trimmed().isEmpty()) obs = "OBS: " + obs;
    while (!obs.isEmpty()) {
      if (Cheia()) Quebra(false);
      Imp(l_++, g.colDescricao, Completa(obs.left(g.largura), g.largura));
      obs = obs.mid(g.largura);
    }
    while (l_ - g.base < g.capacidade) Imp(l_++, g.colDescricao, RepeteCaractere("*", g.largura));
    Totais();
  }

private:
  void ConfereProdutos() {
    db::Query q(r_.GetDatabase());
    // Each firm's statement carries its program marker.
    const char* marca = firma_ == Firma::KXTBeef        ? "/*PRG#8936*/"
                        : firma_ == Firma::LRWAlimentos ? "/*PRG#8992*/"
                                                        : "/*PRG#8641*/";
    q.SQL().SetText(
        "SELECT " + std::string(marca) +
        " DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL"
        "  FROM TALVO_MAT.NOTA_SAIDA NOTA, TALVO_VEN.ITEM_SAIDA_PRODUTO ITEM, TALVO_VEN.PRODUTO PROD"
        " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"
        "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO"
        "   AND NOTA.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
        " ORDER BY 1 DESC");
    q.Open();
    if (q.IsEmpty()) {
      ui::MessageDlg("Não há produtos para imprimir!", ui::mtError, ui::mbOK);
      ui::Abort();
    }
    // A selection of both kinds takes the edible form, the same on both back-ends.
    comestivel_ = !q.FieldByName("COMESTIVEL").IsNull() && q.FieldByName("COMESTIVEL").AsInteger() == 1;
    if (firma_ == Firma::Pelundo && !comestivel_) forma_ = &kPelundoNaoComestivel;
  }

  std::string Observacao() const {
    const std::string geral = Apara(f_.edObsGeral->Text()), memo = Apara(f_.Memo1->Text()),
                      pedido = Apara(f_.DBMemo1->Text());
    switch (firma_) {
      case Firma::Pelundo: return geral + memo + pedido;
      case Firma::Cordeva: return memo;
      default: return geral + " " + memo + " " + pedido;
    }
  }

  bool Cheia() const {
    const Forma& g = *forma_;
    return firma_ == Firma::Cordeva ? l_ >= g.base + g.capacidade : l_ == g.base + g.capacidade;
  }

  void Quebra(bool noItem) {
    const Forma& g = *forma_;
    Totais();
    if (firma_ == Firma::Cordeva) {
      Imp(noItem ? ultima_ : g.continua.l, g.continua.c, "CONTINUA...");
    } else {
      Imp(g.continua.l, g.continua.c, "CONTINUA...");
    }
    l_ = g.base;
    f_.RDprint1.Novapagina();
    qtde_ = peso_ = 0;
  }

  std::string Transferencia(ui::Edit* edit, const std::string& valor) const {
    return f_.CheckBox2->Checked() ? edit->Text() : valor;
  }

  void Totais() {
    const Forma& g = *forma_;
    const bool pelundo = firma_ == Firma::Pelundo;
    const std::string notas = f_.edit_notas->Text();
    Imp(g.notas, !notas.empty() ? notas : Txt(r_, "NOTAS"));
    Imp(g.serie, f_.edSerie->Text());
    Imp(g.peso, AlinhaDireita(db::FormatFloat(",0.000", peso_), 15));
    Imp(g.qtde, AlinhaDireita(db::FormatFloat(",0.000", qtde_), 9));
    Imp(g.graus, f_.edGrau1->Text() + " " + f_.edGrau2->Text());
    Imp(g.embarque, Transferencia(f_.edtPontoEmbarque, Txt(r_, "PONTO_EMBARQUE")));
    Imp(g.marca, Transferencia(f_.edtMarca, Txt(r_, "MARCA")));
    Imp(g.remetente, Transferencia(f_.edtRemetente, pelundo ? Txt(r_, "REMETENTE") : remetente_));
    Imp(g.embarcador, Transferencia(f_.edtEmbarcador, pelundo ? Txt(r_, "EMBARCADOR") : embarcador_));
    if (f_.CheckBox2->Checked()) {
      Imp(g.origem, f_.edtEstabelecimentoOrigem->Text());
    } else if (firma_ != Firma::Cordeva || !MetodoC()) {
      const std::string origem = Txt(r_, "ESTABELECIMENTO_ORIGEM");
      Imp(g.origem, !origem.empty() ? origem : Txt(r_, "MARCA") + " - S.I.F " + Txt(r_, "SIF"));
    }
    Imp(g.veiculo, firma_ == Firma::Cordeva ? Txt(r_, "MEIO_TRANSPORTE") : "RODOVIARIO - " + Txt(r_, "PLACA_VEICULO"));
    std::string consignatario = f_.edit_consignatario->Text();
    if (consignatario.empty()) consignatario = f_.ImprimeDiversos ? "DIVERSOS" : consignatario_;
    else if (firma_ == Firma::LRWAlimentos) consignatario = QString::fromStdString(consignatario).left(34).toStdString();
    Imp(g.consignatario, consignatario);
    const std::string destino = f_.edit_destino->Text();
    Imp(g.destino, !destino.empty() ? destino : f_.ImprimeDiversos ? "DIVERSOS" : Txt(r_, "DESTINO"));
    const db::TDateTime hora = f_.DezeziDateTimeEdit3->Time();
    if (hora != 0) Imp(g.hora, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, hora));
    Imp(g.lacre, Txt(r_, "NUMERO_LACRE"));
    const double vias = f_.edVias->Value();
    if (pelundo || vias > 0) Imp(g.vias, db::FormatFloat("00", vias));
    if (pelundo) {
      Imp(g.local, AlinhaDireita(Txt(f_.Q_Empresa, "CIDADE") + ",", 30));
    } else if (firma_ == Firma::Cordeva) {
      ImpN(g.local, AlinhaDireita(Txt(r_, "CIDADE"), 24));
    }
    ImpN(g.dia, db::FormatDateTime("dd", data_));
    ImpN(g.mes, MesPorExtenso(DecompoeDataHora(data_).Mes));
    ImpN(g.ano, db::FormatDateTime(firma_ == Firma::Cordeva ? "yyyy" : "yy", data_));
    l_ += g.passoAntes + g.passoDepois;
  }

  static bool MetodoC() {
    const db::Value m = LeConfiguracao("calculo_faturamento");
    return !m.IsNull() && m.AsString() == "METODO_C";
  }
  static std::string Completa(const QString& texto, int largura) {
    return (texto + QString(std::max(0, largura - static_cast<int>(texto.size())), '*')).toStdString();
  }

  void Imp(int linha, int coluna, const std::string& texto) { f_.RDprint1.ImpF(linha, coluna, texto, {print::comp17}); }
  void Imp(const Pos& p, const std::string& texto) {
    if (p.l) Imp(p.l, p.c, texto);
  }
  void ImpN(const Pos& p, const std::string& texto) {
    if (p.l) f_.RDprint1.ImpF(p.l, p.c, texto, {print::normal});
  }

  F& f_;
  db::Query& r_;
  Firma firma_;
  const Forma* forma_ = nullptr;
  bool comestivel_ = true;
  int l_ = 0, ultima_ = 0;
  double qtde_ = 0, peso_ = 0;
  std::string consignatario_, remetente_, embarcador_, destino_;
  db::TDateTime data_ = 0;
};

}  // namespace

void ImprimeCertificadoSanitarioPelundo(TF_CertificadoInspecao& f) { Compacto(f, Firma::Pelundo).Imprime(); }
void ImprimeCertificadoSanitarioCordeva(TF_CertificadoInspecao& f) { Compacto(f, Firma::Cordeva).Imprime(); }
void ImprimeCertificadoSanitarioKXTBeef(TF_CertificadoInspecao& f) { Compacto(f, Firma::KXTBeef).Imprime(); }
void ImprimeCertificadoSanitarioLRWAlimentos(TF_CertificadoInspecao& f) {
  Compacto(f, Firma::LRWAlimentos).Imprime();
}

void RegistraLayoutsCertificadoSanitarioCompacto() {
  const struct {
    const char* rotina;
    void (*imprime)(TF_CertificadoInspecao&);
  } layouts[] = {
      {"ImprimeCertificadoSanitarioPelundo", ImprimeCertificadoSanitarioPelundo},
      {"ImprimeCertificadoSanitarioCordeva", ImprimeCertificadoSanitarioCordeva},
      {"ImprimeCertificadoSanitarioKXTBeef", ImprimeCertificadoSanitarioKXTBeef},
      {"ImprimeCertificadoSanitarioLRWAlimentos", ImprimeCertificadoSanitarioLRWAlimentos},
  };
  for (const auto& l : layouts) {
    auto imprime = l.imprime;
    RegistraLayoutImpressao(l.rotina, TipoImpressao::CertificadoSanitario, [imprime](void* formulario) {
      imprime(**static_cast<TF_CertificadoInspecao**>(formulario));
    });
  }
}
