/*
 * Replaces the report query's statement, then walks its rows once, with l_ as the next free line
 * and the page's weight and quantity added up along the way. A full page is closed just before
 * another line needs room, so the closing block prints while the sums still stand and they are
 * cleared after it. The observation is consumed from the front of obs_ line by line, and obs_ is
 * rebuilt when a later page may need it again. The sender rule and the closing block are free
 * functions over the form, so another guide can use them with its own Bloco settings.
 */
#include "printing/U_Impressao_Guia_Transito_Kalumbo.h"

#include <QString>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/TelaCertificadoInspecao.h"
#include "printing/U_Impressao_Certificado_Sanitario_Kalumbo.h"

namespace {

using F = TF_CertificadoInspecao;
using certificado::Num;
using certificado::Txt;

constexpr int kBase = 12;
constexpr int kItensPagina = 15;
constexpr int kPedaco = 126;

QString Q(const std::string& s) { return QString::fromStdString(s); }
bool Vazio(const std::string& s) { return Q(s).trimmed().isEmpty(); }
// Text made only of blanks counts as not typed; other text comes back exactly as typed, outer
// blanks included.
std::string Digitado(ui::Edit* e, const std::string& doRelatorio) { return Vazio(e->Text()) ? doRelatorio : e->Text(); }

// The observation as the guide prints it: a row of asterisks, then "Obs:" and the memo.
QString Observacao(F& f) { return Q(RepeteTexto("*", kPedaco)) + "Obs:" + Q(f.Memo1->Text()).trimmed(); }

// Keeps references into the form, so it must not outlive it. One object serves one print: Imprime
// relies on the members' initial values for the line and the sums and does not reset them.
class Guia {
public:
  explicit Guia(F& f) : f_(f), r_(f.Q_Relatorio), rd_(f.RDprint2) {}

  void Imprime() {
    const QString memo = Q(f_.Memo1->Text()).trimmed();
    obs_ = Observacao(f_);
    // Rounds up to whole lines of 126. A memo of 100 characters makes 126 + 4 + 100 = 230
    // characters, and (230 + 125) / 126 gives 2 lines. A blank memo counts as 0, which switches
    // off the observation although obs_ itself is never empty here.
    const int linhasObs = memo.isEmpty() ? 0 : static_cast<int>((obs_.size() + kPedaco - 1) / kPedaco);

    // The statement goes into the screen's own query and is not put back afterwards. Everything
    // read from r_ below depends on this statement's column names, so the reopening has to come
    // before the first Txt call.
    r_.Close();
    r_.SQL().Clear();
    r_.SQL().Add(SqlRelatorioGuiaKalumbo());
    r_.Open();
    r_.First();

    bloco_.partes.consignatario = Digitado(f_.edit_consignatario, Txt(r_, "CONSIGNATARIO"));
    // A date of 0 means none was entered, and the guide then takes the current day.
    const db::TDateTime digitada = f_.edit_data_emissao->Date();
    bloco_.data = digitada > 0 ? digitada : f_.Hoje();
    // Fills the sender and shipper from the current row first, because the typed texts below fall
    // back on those values. For "CERPALHA" the edits are skipped and the fixed pair stands.
    guia_kalumbo::RemetenteEmbarcador(f_, bloco_.partes);
    if (Txt(r_, "REMETENTE") != "CERPALHA") {
      bloco_.partes.remetente = Digitado(f_.edit_remetente, bloco_.partes.remetente);
      bloco_.partes.embarcador = Digitado(f_.edit_embarcador, bloco_.partes.embarcador);
    }

    bool obsNaPagina = false;  // the current page carries the observation already
    while (!r_.Eof()) {
      // Breaking before an item instead of after one avoids an empty page when the items end
      // exactly on the fifteenth line.
      if (Usadas() == kItensPagina) {
        Quebra();
        obsNaPagina = false;
      }
      rd_.ImpF(l_, 5, Txt(r_, "DESCRICAO"), {print::comp17});
      rd_.ImpF(l_, 76, AlinhaDireita(db::FormatFloat(",0.000", Num(r_, "PESO")), 15), {print::comp17});
      rd_.ImpF(l_, 96, AlinhaDireita(db::FormatFloat(",0.00", Num(r_, "QUANTIDADE")), 9), {print::comp17});
      rd_.ImpF(l_, 115, Txt(r_, "NATUREZA_VOLUME"), {print::comp17});
      qtde_ += Num(r_, "QUANTIDADE");
      peso_ += Num(r_, "PESO");
      // Advances before the room is measured, so the item just printed counts as used. With a
      // two-line observation the test below holds after the 13th item, as 15 - 13 = 2.
      ++l_;
      // The observation takes the foot of a page the items leave exactly its room on.
      if (linhasObs > 0 && linhasObs == kItensPagina - Usadas()) {
        while (!obs_.isEmpty()) LinhaObservacao();
        // The loop above used the text up; it is built again for the pages that follow.
        obs_ = Observacao(f_);
        obsNaPagina = true;
      }
      r_.Next();
      F::VerificaDiversos(f_);
    }

    if (memo.isEmpty()) {
      // Without a memo a single row of asterisks closes the list. A full page has no line left for
      // it, and a page without items gets none.
      if (Usadas() < kItensPagina && l_ != kBase) rd_.ImpF(l_++, 5, RepeteCaractere("*", 74), {print::normal});
    } else if (Usadas() < kItensPagina || !obsNaPagina) {
      // Every character of the observation prints, on further pages when it
      // needs them; the free lines of the last page are crossed out.
      while (!obs_.isEmpty() || Usadas() < kItensPagina) {
        // Only an observation of 15 lines or more can overflow here. A shorter one has already
        // been printed in the item loop once the page had exactly its lines left, so otherwise
        // fewer items stand on this page and it fits.
        if (Usadas() == kItensPagina) Quebra();
        LinhaObservacao();
      }
    }
    // The last page is closed here and not in Quebra, so each page gets exactly one block.
    guia_kalumbo::ImprimeBloco(f_, bloco_, peso_, qtde_);
  }

private:
  int Usadas() const { return l_ - kBase; }
  // The block must print first: it needs the old page and the sums that are cleared at the end.
  // Its report texts come from the row that is current at the break.
  void Quebra() {
    guia_kalumbo::ImprimeBloco(f_, bloco_, peso_, qtde_);
    l_ = kBase;
    rd_.Novapagina();
    qtde_ = peso_ = 0;
  }
  // The next 126 characters, completed with "X" when fewer remain.
  void LinhaObservacao() {
    // In the 230-character example the second line holds 104 characters and gets 22 "X". Once obs_
    // is empty the same step yields a full row of 126, which is how free lines are crossed out.
    if (obs_.size() < kPedaco) obs_ += QString(kPedaco - obs_.size(), QChar('X'));
    // Trimming happens after the cut, so a blank that falls at the start of a piece does not
    // indent its line.
    rd_.ImpF(l_++, 5, F::RemoveChar(f_, obs_.left(kPedaco).trimmed().toStdString()), {print::comp17});
    obs_.remove(0, kPedaco);
  }

  F& f_;
  db::Query& r_;
  print::ImpressoraMatricial& rd_;
  guia_kalumbo::Bloco bloco_;
  QString obs_;
  int l_ = kBase;
  double qtde_ = 0, peso_ = 0;
};

}  // namespace

// Writes the sender and shipper only; the consignee already in p stays as it was. It needs
// Q_Relatorio open on a row. In the Kalumbo statement both columns hold the company's legal name,
// so outside the "CERPALHA" case they differ only through the edits.
void guia_kalumbo::RemetenteEmbarcador(F& f, Partes& p) {
  db::Query& r = f.Q_Relatorio;
  if (Txt(r, "REMETENTE") == "CERPALHA") {
    p.remetente = RazaoSocialEmpresa3(r.GetDatabase());
    p.embarcador = "FRIGORIFICO KALUMBO LTDA";
  } else {
    p.remetente = Txt(r, "REMETENTE");
    p.embarcador = Txt(r, "EMBARCADOR");
  }
}

void guia_kalumbo::ImprimeBloco(F& f, const Bloco& b, double peso, double qtde) {
  print::ImpressoraMatricial& rd = f.RDprint2;
  db::Query& r = f.Q_Relatorio;
  // Both the guide's setting and the screen's check box must be on. The edits then replace four
  // texts: place of shipment, sender, establishment of origin and shipper.
  const bool transf = b.transferencia && f.CheckBox2->Checked();
  auto imp = [&](int l, int c, const std::string& t, print::TipoFonte fonte = print::comp17) {
    rd.ImpF(l, c, t, {fonte});
  };
  imp(27, 18, Txt(r, "NOTAS"));
  imp(27, 58, f.edSerie->Text());
  imp(27, 76, AlinhaDireita(db::FormatFloat(",0.000", peso), 15));
  imp(27, 96, AlinhaDireita(db::FormatFloat(",0.00", qtde), 9));
  imp(27, 122, f.edGrau1->Text() + " " + f.edGrau2->Text());
  imp(29, 28, transf ? f.edtPontoEmbarque->Text() : Txt(r, "PONTO_EMBARQUE"));
  imp(29, 84, transf ? f.edtRemetente->Text() : b.partes.remetente);
  imp(31, 28, "CARIMBO OFICIAL");
  // "DIVERSOS" goes before the consignee in b, even when that one was typed on the screen.
  imp(31, 84, f.ImprimeDiversos ? "DIVERSOS" : b.partes.consignatario);
  const std::string origem = Txt(r, "ESTABELECIMENTO_ORIGEM");
  // The transfer edit comes first, then the company's registered origin, and "S.I.F " with the
  // number only when that origin is empty.
  imp(32, 35, transf ? f.edtEstabelecimentoOrigem->Text() : !origem.empty() ? origem : "S.I.F " + Txt(r, "SIF"));
  imp(32, 86, transf ? f.edtEmbarcador->Text() : b.partes.embarcador);
  imp(34, 33, Txt(r, "MEIO_TRANSPORTE"));
  if (f.ImprimeDiversos)
    imp(34, 86, "DIVERSOS");
  else
    imp(34, 84, Txt(r, "DESTINO"));
  imp(35, 35, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, f.DezeziDateTimeEdit3->Time()));
  imp(35, 84, Txt(r, "NUMERO_LACRE") + " / S.I.F " + Txt(r, "SIF"));
  // A guide without viasSempre leaves the field blank at 0 copies; with it the form shows "00".
  if (b.viasSempre || f.edVias->Value() > 0) imp(37, 74, db::FormatFloat("00", f.edVias->Value()));
  if (b.cidade) imp(39, 72, Txt(r, "CIDADE"));
  imp(39, 98, db::FormatDateTime("dd", b.data), print::normal);
  imp(39, 110, MesPorExtenso(DecompoeDataHora(b.data).Mes), print::normal);
  imp(39, 128, db::FormatDateTime("yyyy", b.data), print::normal);
}

// The orders must stand in CLAUSULA_IN under key 0 before this is opened, or no row comes back.
// Equal MIN and MAX print as one value, different ones as a range or "DIVERSOS": invoices 101 to
// 105 give "101 a 105". The left join keeps products without a composition and yields a row for
// each distinct component otherwise, with its share of the weight (200 at 30 percent is 60) and
// its multiple of the quantity (10 times 2 is 20). A null or zero factor leaves the plain sum.
std::string SqlRelatorioGuiaKalumbo() {
  // One row per product and order of the orders under scratch key 0; the
  // invoice numbers, consignee and destination of the whole result.
  return "SELECT TMP.*"
         ", DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS"
         ", DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO"
         ", DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO"
         ", DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO"
         " FROM (SELECT"
         " DECODE(C.DESCRICAO, NULL, NVL(PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO"
         ", PROD.ESPECIE_VOLUMES NATUREZA_VOLUME"
         ", EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE"
         ", EMPRESA.CIDADE"
         ", EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM"
         ", EMPRESA.RAZAO_SOCIAL REMETENTE"
         ", MAX(NVL(NOTA.MARCA, ' ')) MARCA"
         ", MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI"
         ", MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM"
         ", EMPRESA.ESTABELECIMENTO_ORIGEM"
         ", EMPRESA.RAZAO_SOCIAL EMBARCADOR"
         ", SUBSTR(TALVO_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO), 1, 100)||' PLACA: '||ROMANEIO.PLACA_VEICULO"
         " MEIO_TRANSPORTE"
         ", ROMANEIO.PLACA_VEICULO"
         ", MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI"
         ", MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM"
         ", MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI"
         ", MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM"
         ", TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE"
         ", ROMANEIO.NUMERO_LACRE"
         ", MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI"
         ", MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM"
         ", DECODE(NVL(C.QUANTIDADE, 0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE, 0)) QUANTIDADE"
         ", DECODE(SUM(ITEM.PESO), 0, 0, DECODE(NVL(C.PERCENTUAL, 0), 0, SUM(ITEM.PESO),"
         " (SUM(ITEM.PESO) * NVL(C.PERCENTUAL, 0)) / 100)) PESO"
         ", COUNT(*) OVER() QUANTIDADE_TOTAL"
         ", SUM(DECODE(SUM(ITEM.PESO), 0, 0, DECODE(NVL(C.PERCENTUAL, 0), 0, SUM(ITEM.PESO),"
         " (SUM(ITEM.PESO) * NVL(C.PERCENTUAL, 0)) / 100))) OVER() PESO_TOTAL"
         ", NOTA.DATA_EMISSAO"
         ", EMPRESA.SIF"
         ", PROD.SEQUENCIAL_PRODUTO"
         ", PED.SEQUENCIAL_PEDIDO"
         ", PROD.CODIGO_PRODUTO"
         " FROM TALVO_MAT.NOTA_SAIDA NOTA"
         " JOIN TALVO_FIN.CLIENTE CLIENTE ON NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE"
         " JOIN TALVO_FIS.EMPRESA EMPRESA ON NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA"
         " JOIN TALVO_VEN.ROMANEIO ROMANEIO ON NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO"
         " JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO ITEM ON NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"
         " JOIN TALVO_VEN.PEDIDO PED ON NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO"
         " AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO"
         " JOIN TALVO_VEN.PRODUTO PROD ON ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO"
         " LEFT JOIN TALVO_VEN.COMPOSICAO_CERTIFICADO C ON ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO"
         " WHERE PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
         " AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')"
         " GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO, PROD.ESPECIE_VOLUMES,"
         " PROD.SEQUENCIAL_PRODUTO, PROD.CODIGO_PRODUTO, EMPRESA.CIDADE||' - '||EMPRESA.UF, EMPRESA.CIDADE,"
         " EMPRESA.ENDERECO||' '||EMPRESA.NUMERO, EMPRESA.RAZAO_SOCIAL, EMPRESA.ESTABELECIMENTO_ORIGEM,"
         " ROMANEIO.NUMERO_LACRE, ROMANEIO.DATA_SAIDA, ROMANEIO.CODIGO_VEICULO, ROMANEIO.PLACA_VEICULO,"
         " NOTA.DATA_EMISSAO, PED.SEQUENCIAL_PEDIDO, EMPRESA.SIF, C.QUANTIDADE, C.PERCENTUAL, C.DESCRICAO"
         ") TMP ORDER BY CODIGO_PRODUTO";
}

void ImprimeGuiaTransitoKalumbo(TF_CertificadoInspecao& f) { Guia(f).Imprime(); }

void RegistraLayoutGuiaTransitoKalumbo() {
  // The callback gets the address of a form pointer, not the form, hence the two dereferences.
  RegistraLayoutImpressao("ImprimeGuiaTransitoKalumbo", TipoImpressao::GuiaTransito, [](void* formulario) {
    ImprimeGuiaTransitoKalumbo(**static_cast<TF_CertificadoInspecao**>(formulario));
  });
}
