/*
 * Offers the supplier's open advances to an XML import and copies the chosen ones into RxMTitulos,
 * the import's in-memory title list, without updating the titles in the database. Key 1 of the
 * scratch list tells the query which advances are taken, so GravaAdiantamentosTomados has to bring
 * it up to date before AbreTituloAdiantamentoImportacao opens the list. The button checks the
 * amounts first, then rewrites key 1, adds the rows and reopens the list. The query belongs to the
 * import object, so the dialog and the free functions share its cursor. Amounts are compared in
 * whole cents.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"

#include <QString>

#include <cmath>
#include <cstdint>

#include "foundation/BaseFormParts.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"

// Titles of origin 'A' or 'T' of the supplier's CNPJ group (the CNPJ, its head office and the head
// office's branches) in the company's group (the company, the companies it is a branch of, and the
// branches of all of these), not yet used up by invoices, compensations and reimbursements, and not
// already taken into this import (key 1 of the scratch list).
const std::string kSqlTituloAdiantamentoImportacao =
    std::string("SELECT /*PRG 1766*/ X.* FROM ("
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPRESA, T.DATA_EMISSAO, T.NUMERO_TITULO,"
    "       CASE T.ORIGEM WHEN 'M' THEN 'Materiais' WHEN 'T' THEN 'Contratos' WHEN 'A' THEN 'Adiantamento'"
    "                     WHEN 'D' THEN 'Diversos' WHEN 'P' THEN 'Previsões' ELSE '' END DESCRICAO_ORIGEM,"
    "       T.DATA_VENCIMENTO, T.VALOR, T.DATA_BAIXA, T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,"
    "       CASE WHEN T.SITUACAO_APROVACAO = 'A' THEN 1 ELSE 0 END SITUACAO_APROVACAO,"
    "       A.ANO_ORDEM_COMPRA, A.NUMERO_ORDEM_COMPRA,"
    "       CASE WHEN NVL(A.ANO_ORDEM_COMPRA, 0) <> 0 AND NVL(A.NUMERO_ORDEM_COMPRA, 0) <> 0"
    "            THEN A.ANO_ORDEM_COMPRA || '/' || A.NUMERO_ORDEM_COMPRA END OC,"
    "       T.VALOR - (NVL((SELECT SUM(V.VALOR_PAGO) FROM TALVO_MAT.VENCIMENTOS_NOTA V"
    "                        WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)"
    "                + NVL(TALVO_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(T.SEQUENCIAL_TITULO_PAGAR), 0)"
    "                + NVL(TALVO_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(A.ID_ADIANTAMENTO_FORNECEDOR), 0))"
    "         VALOR_ABERTO,"
    "       NVL((SELECT SUM(TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER))"
    "              FROM TALVO_FIN.ADIANTAMENTO_RESARCIMENTO R"
    "             WHERE R.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR), 0) RESSARCIMENTO_ABERTO"
    "  FROM TALVO_FIN.TITULO_PAGAR T"
    "  LEFT JOIN TALVO_FIN.ADIANTAMENTO_FORNECEDOR A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
    "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    " WHERE T.ORIGEM IN ('A', 'T')"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO.CLAUSULA_IN K"
    "                    WHERE K.CHAVE = 1 AND K.NUMERO = T.SEQUENCIAL_TITULO_PAGAR)")
    + kCondicoesTituloAdiantamento +
    ") X WHERE X.VALOR_ABERTO > 0"
    " ORDER BY X.ANO_ORDEM_COMPRA, X.NUMERO_ORDEM_COMPRA, X.SEQUENCIAL_TITULO_PAGAR";

namespace {

// Rounds to the nearest cent so that comparisons are exact: 0.29 * 100 is slightly below 29 in
// floating point and a plain cast would give 28, while this gives 29.
int64_t Centavos(double v) { return std::llround(v * 100); }

// Matches the title key against the import's rows whatever their Adiantamento flag, skipping rows
// without a key. It moves the cursor of RxMTitulos, so a caller cannot count on its position
// afterwards.
bool JaTomado(compras::ImportacaoXml& imp, const db::Value& seq) {
  db::MemTable& t = imp.RxMTitulos;
  for (t.First(); !t.Eof(); t.Next())
    if (!t.FieldByName("SequencialTitulo").IsNull() && t.FieldByName("SequencialTitulo").AsFloat() == seq.AsFloat())
      return true;
  return false;
}

}  // namespace

void AbreTituloAdiantamentoImportacao(compras::ImportacaoXml& importacao) {
  db::Query& q = importacao.Q_Titulo_Adiantamento;
  q.Close();
  // The text is set once and kept; it has to be in place before the parameters are looked up by
  // name.
  if (q.SQL().Text().empty()) q.SQL().SetText(kSqlTituloAdiantamentoImportacao);
  q.ParamByName("CGC_FORNECEDOR").SetAsString(importacao.CNPJEmitente);
  q.ParamByName("CODIGO_EMPRESA").SetAsFloat(importacao.CodigoEmpresa);
  q.Open();
}

// The callback fills the row that Append has just opened. If it or Post throws, a row still being
// edited is cancelled so that no half-filled title stays behind, and the exception goes on to the
// caller.
void AcrescentaTitulo(db::DataSet& titulos, const std::function<void()>& preenche) {
  titulos.Append();
  try {
    preenche();
    titulos.Post();
  } catch (...) {
    if (titulos.State() != db::DataSetState::Browse) titulos.Cancel();
    throw;
  }
}

// Clears key 1 first, so advances no longer in the import can be offered again. Rows count when
// flagged as advances and holding a title key; with none, key 1 stays empty and excludes nothing
// from the query.
void GravaAdiantamentosTomados(compras::ImportacaoXml& importacao) {
  LimpaClausulaIn(1);
  std::vector<TVariant> tomados;
  db::MemTable& t = importacao.RxMTitulos;
  for (t.First(); !t.Eof(); t.Next())
    if (t.FieldByName("Adiantamento").AsInteger() == 1 && !t.FieldByName("SequencialTitulo").IsNull())
      tomados.push_back(TVariant::Float(t.FieldByName("SequencialTitulo").AsFloat()));
  if (!tomados.empty()) InsereClausulaIn(1, tomados);
}

// The grid is bound to the import's own data source and the import is held by reference, so it
// must outlive this dialog.
TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(
    ui::Component* owner, compras::ImportacaoXml& importacao)
    : TF_Single_Form(owner, "F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"), importacao_(importacao) {
  SetCaption("Titulo Adiantamento");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(1100, 380);
  btnAdicionaVencimento =
      AddToolButton(*this, ToolBar1, "btnAdicionaVencimento", "Adiciona no Vencimento", "Adiciona no Vencimento");
  PlaceBefore(btnAdicionaVencimento, B_Sair);
  btnAdicionaVencimento->OnClick =
      ui::Handler(this, &TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::btnAdicionaVencimentoClick);
  DBGrid1 = CriaGradeTitulosAdiantamento(this, &importacao_.DS_Titulo_Adiantamento, colOrdemCompra);
  OnShow = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::FormShow);
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::FormShow(ui::Component* sender) {
  TF_Single_Form::FormShow(sender);
  db::DataSet& q = importacao_.Q_Titulo_Adiantamento;
  bool comOrdem = false;
  for (q.First(); !q.Eof(); q.Next())
    if (QString::fromStdString(q.FieldByName("OC").AsString()).trimmed().size() > 0) comOrdem = true;
  colOrdemCompra->SetVisible(comOrdem);
  q.First();
}

// Adds cents rather than doubles, so 10.10 and 20.20 give 1010 + 2020 = 3030 and come back as
// 30.30. The scan leaves the list past its last row.
double TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::SomaTitulosSelecionados() {
  db::DataSet& q = importacao_.Q_Titulo_Adiantamento;
  int64_t soma = 0;
  for (q.First(); !q.Eof(); q.Next())
    if (DBGrid1->CurrentRowSelected()) soma += Centavos(q.FieldByName("VALOR_ABERTO").AsFloat());
  return soma / 100.0;
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::btnAdicionaVencimentoClick(ui::Component*) {
  // The checks below have no return after calling this; they count on ui::Abort leaving the
  // handler by exception.
  const auto volta = [this] {
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
    ui::Abort();
  };
  const int selecionados = DBGrid1->SelectedCount();
  if (selecionados == 0) {
    ui::MessageDlg("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !", ui::mtError, ui::mbOK);
    volta();
  }
  // What the invoice total leaves once the advances already taken into this import are counted.
  const int64_t total = Centavos(rVALOR_TOTAL);
  int64_t tomado = Centavos(importacao_.somaAdiantamentos());
  const int64_t selecao = Centavos(SomaTitulosSelecionados());
  if (selecao == 0 && total == 0) {
    ui::MessageDlg("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!",
                   ui::mtWarning, ui::mbOK);
    volta();
  }
  // One advance above what is left becomes that much; several must fit as they are.
  if (tomado >= total || (selecionados > 1 && tomado + selecao > total)) {
    ui::MessageDlg("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor "
                   "total da nota!",
                   ui::mtWarning, ui::mbOK);
    volta();
  }
  GravaAdiantamentosTomados(importacao_);
  db::DataSet& q = importacao_.Q_Titulo_Adiantamento;
  db::MemTable& t = importacao_.RxMTitulos;
  for (q.First(); !q.Eof(); q.Next()) {
    if (!DBGrid1->CurrentRowSelected()) continue;
    const db::Value seq = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    if (JaTomado(importacao_, seq)) continue;
    if (q.FieldByName("DATA_BAIXA").IsNull()) {
      const std::string numero = q.FieldByName("NUMERO_TITULO").AsString();
      // Rows added before this one stay in the import; their keys are already under key 1, so the
      // reopened list leaves them out.
      AbreTituloAdiantamentoImportacao(importacao_);
      ui::MessageDlg("O adiantamento não está liquidado! Efetue a liquidação deste título (" + numero +
                         ") para poder inclui-lo nos Vencimentos desta Nota!",
                     ui::mtError, ui::mbOK);
      ui::Abort();
    }
    // This is where a lone advance is cut: in the case above, min(90000, 100000 - 30000) gives
    // 70000 cents.
    const int64_t valor = std::min(Centavos(q.FieldByName("VALOR_ABERTO").AsFloat()), total - tomado);
    AcrescentaTitulo(t, [&] {
      t.FieldByName("Valor").SetAsFloat(valor / 100.0);
      compras::ImportacaoXml::PoeTexto(t.FieldByName("NumeroDuplicata"), q.FieldByName("NUMERO_TITULO").AsString());
      t.FieldByName("DataVencimento").SetValue(q.FieldByName("DATA_VENCIMENTO").Value());
      t.FieldByName("Fornecedor").SetValue(q.FieldByName("CODIGO_FORNECEDOR").Value());
      compras::ImportacaoXml::PoeTexto(t.FieldByName("RazaoSocial"), q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString());
      t.FieldByName("Sequencial").SetAsInteger(seq.AsInteger());
      t.FieldByName("Aprovado").SetAsInteger(q.FieldByName("SITUACAO_APROVACAO").AsInteger());
      t.FieldByName("SequencialTitulo").SetValue(seq);
      t.FieldByName("Adiantamento").SetAsInteger(1);
    });
    // Reached once the row is posted; if posting throws, neither the running total nor key 1
    // counts this title.
    tomado += valor;
    InsereClausulaIn(1, TVariant::Float(seq.AsFloat()));
  }
  AbreTituloAdiantamentoImportacao(importacao_);
}
