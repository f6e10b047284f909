/*
 * Prints a set of orders, either as text lines on a dot-matrix printer or as a graphic report
 * whose layout is assembled as JSON. One query reads the orders and another the items of the
 * orders listed under key 2 of TALVO.CLAUSULA_IN, so that key has to be filled before printing and
 * stay unchanged until the orders are marked as printed. A click on either button reloads both
 * queries, then takes the line-printer path or the report path according to the chosen layout and
 * the order list's print model. Both paths match items to orders by SEQUENCIAL_PEDIDO, and both
 * end in the same update of IMPRESSO.
 */
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"

#include <algorithm>
#include <cmath>

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoSql.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/report/FonteDataSet.h"
#include "platform/ui/Messages.h"

namespace {

// The orders to print with the list's situation of each.
std::string TextoPedidos() {
  // The left joins keep an order in the print when its client, representative, price table or
  // situation is not found; those columns are then null. NOTA_DIVERGENCIA stays null as long as
  // every item that is not cancelled finds a rate. A rate with a null category or region fits any
  // order, and it is the only kind that can match on region when the client's state is unknown.
  // The two markers in the WHERE are plain SQL comments, so the text also runs with neither of
  // them replaced.
  return std::string(
             "SELECT /*PRG# 0263*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.DATA_EMISSAO, P.DATA_ENTREGA, P.DATA_FATURAMENTO,\n"
             "       P.CODIGO_CLIENTE, C.RAZAO_SOCIAL NOME_CLIENTE, C.CGC CGC_CLIENTE, C.ENDERECO ENDERECO_CLIENTE,\n"
             "       C.NUMERO CLIENTE_ENDERECO_NUMERO, C.BAIRRO CLIENTE_BAIRRO, C.CIDADE CLIENTE_CIDADE, C.UF CLIENTE_UF,\n"
             "       C.CEP CLIENTE_CEP, C.FONE FONE_CLIENTE, R.NOME_FANTASIA NOME_FANTASIA_REPRESENTANTE,\n"
             "       R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE,\n"
             "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CNPJ CNPJ_EMPRESA, P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_ROMANEIO,\n"
             "       CAT.DESCRICAO DESCRICAO_CATEGORIA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,\n"
             "       CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO, EC.TIPO ESPECIE_COBRANCA,\n"
             "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, NVL(P.IMPRESSO, 0) IMPRESSO, SIT.SITUACAO_PED,\n"
             "       P.OBSERVACAO_PEDIDO OBSERVACOES_CONCATENADAS, P.USUARIO_DIGITACAO,\n"
             // The note under an order with a product that lacks its ICMS rate.
             "       CASE WHEN EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO I\n"
             "                          JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
             "                         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NVL(I.CANCELADO, 0) = 0\n"
             "                           AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_GRUPO_ICMS G\n"
             "                                            WHERE G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
             "                                              AND G.ALIQUOTA_ICMS IS NOT NULL\n"
             "                                              AND (G.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
             "                                                   OR G.SEQUENCIAL_CATEGORIA_PEDIDO IS NULL)\n"
             "                                              AND (G.CODIGO_REGIAO_UF = ES.CODIGO_REGIAO_UF\n"
             "                                                   OR G.CODIGO_REGIAO_UF IS NULL)))\n"
             "            THEN '* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)'\n"
             "       END NOTA_DIVERGENCIA\n"
             "  FROM TALVO_VEN.PEDIDO P\n"
             "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
             "  LEFT JOIN TALVO_MAT.ESTADO ES ON ES.UF = C.UF\n"
             "  LEFT JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
             "  LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
             "  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
             "  LEFT JOIN TALVO_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO\n"
             "  LEFT JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
             "  LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
             "  LEFT JOIN (") +
         pedido_sql::kSituacaoPedidosChaveDois +
         ") SIT ON SIT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
         " WHERE 1 = 1 /*FILTRO*/ /*FILTRO_IMPRESSO*/\n"
         " ORDER BY P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO";
}

// Subquery G is grouped by item, so several matching rates cannot multiply an item's row; when a
// general and a specific rate both match, the higher one is taken. An item without a matching rate
// gets no row in G, hence a null ICMS rate, the '*' mark and an IPI of 0. With an IPI of 10 and a
// product total of 33.33, VALOR_IPI is 3.33 and TOTAL_ITEM 36.66. Q ignores cancelled items, so a
// cancelled price such as 1.234 does not switch the order to four decimals.
const char* kItens =
    "SELECT /*PRG# 0263*/ I.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,\n"
    "       PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO COD_NOME_PRODUTO, I.QUANTIDADE,\n"
    "       I.VALOR_UNITARIO, I.VALOR_TOTAL_PRODUTO VALOR_TOTAL, I.QUANTIDADE_PESO PESO_LIQUIDO,\n"
    "       NVL(I.QUANTIDADE_PESO_BRUTO, I.PESO_BRUTO) PESO_BRUTO,\n"
    // The item's number within its order.
    "       (SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO I2\n"
    "         WHERE I2.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND NVL(I2.CANCELADO, 0) = 0\n"
    "           AND I2.SEQUENCIAL_ITEM_PEDIDO <= I.SEQUENCIAL_ITEM_PEDIDO) ITEM,\n"
    // The ICMS rate of the product's group for the order's category and the client's state.
    "       G.ALIQ_ICMS, CASE WHEN G.ALIQ_ICMS IS NULL THEN '*' END PROBLEMA_CADASTRAL,\n"
    // IPI only when the configuration recovers it and the company bears it; the item total carries it.
    "       NVL(G.IPI, 0) ALIQ_IPI, ROUND(NVL(I.VALOR_TOTAL_PRODUTO, 0) * NVL(G.IPI, 0) / 100, 2) VALOR_IPI,\n"
    "       NVL(I.VALOR_TOTAL_PRODUTO, 0) + ROUND(NVL(I.VALOR_TOTAL_PRODUTO, 0) * NVL(G.IPI, 0) / 100, 2) TOTAL_ITEM,\n"
    // The sale report's unit price: four decimals for every item of an order
    // that has a price with three or more, else two (one of the two is null).
    "       CASE WHEN Q.CASAS = 0 THEN I.VALOR_UNITARIO END VALOR_UNITARIO_2,\n"
    "       CASE WHEN Q.CASAS = 1 THEN I.VALOR_UNITARIO END VALOR_UNITARIO_4,\n"
    "       CASE WHEN NVL(I.TIPO_UNIDADE_MEDIDA, ' ') = 'U'\n"
    "            THEN CASE WHEN PR.TIPO_CLASSIFICACAO = 'CCO' THEN 'PC' ELSE 'CX' END\n"
    "            ELSE PR.UNIDADE_MEDIDA END TIPO_UNIDADE_MEDIDA_PRODUTO\n"
    "  FROM TALVO_VEN.ITEM_PEDIDO I JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
    "  JOIN (SELECT SEQUENCIAL_PEDIDO,\n"
    "               MAX(CASE WHEN ROUND(VALOR_UNITARIO, 2) <> VALOR_UNITARIO THEN 1 ELSE 0 END) CASAS\n"
    "          FROM TALVO_VEN.ITEM_PEDIDO WHERE NVL(CANCELADO, 0) = 0 GROUP BY SEQUENCIAL_PEDIDO) Q\n"
    "    ON Q.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN (SELECT I3.SEQUENCIAL_ITEM_PEDIDO, MAX(GI.ALIQUOTA_ICMS) ALIQ_ICMS,\n"
    "                    CASE WHEN NVL(MAX(PAR3.CONTRIBUINTE_IPI), 0) = 1\n"
    "                          AND NVL((SELECT MAX(CT.RECUPERA_IPI) FROM TALVO.CONFIG_TALVO CT), 0) = 1\n"
    "                         THEN NVL(MAX(GI.ALIQUOTA_IPI), 0) ELSE 0 END IPI\n"
    "               FROM TALVO_VEN.ITEM_PEDIDO I3\n"
    "               JOIN TALVO_VEN.PEDIDO P3 ON P3.SEQUENCIAL_PEDIDO = I3.SEQUENCIAL_PEDIDO\n"
    "               LEFT JOIN TALVO_VEN.PARAMETROS PAR3 ON PAR3.CODIGO_EMPRESA = P3.CODIGO_EMPRESA\n"
    "               JOIN TALVO_VEN.PRODUTO PR3 ON PR3.SEQUENCIAL_PRODUTO = I3.SEQUENCIAL_PRODUTO\n"
    "               LEFT JOIN TALVO_FIN.CLIENTE C3 ON C3.CODIGO_CLIENTE = P3.CODIGO_CLIENTE\n"
    "               LEFT JOIN TALVO_MAT.ESTADO ES3 ON ES3.UF = C3.UF\n"
    "               JOIN TALVO_VEN.ITEM_GRUPO_ICMS GI ON GI.SEQUENCIAL_GRUPO_ICMS = PR3.SEQUENCIAL_GRUPO_ICMS\n"
    "                AND (GI.SEQUENCIAL_CATEGORIA_PEDIDO = P3.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "                     OR GI.SEQUENCIAL_CATEGORIA_PEDIDO IS NULL)\n"
    "                AND (GI.CODIGO_REGIAO_UF = ES3.CODIGO_REGIAO_UF OR GI.CODIGO_REGIAO_UF IS NULL)\n"
    "              WHERE I3.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2)\n"
    "              GROUP BY I3.SEQUENCIAL_ITEM_PEDIDO) G ON G.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
    " WHERE NVL(I.CANCELADO, 0) = 0\n"
    "   AND I.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2)\n"
    " ORDER BY I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO";

// Cuts a text to at most n characters, not bytes, so that an accented letter is never split and
// the printed columns keep their width. A shorter text comes back whole.
std::string Corta(const std::string& s, size_t n) {
  // Whole characters: the texts are UTF-8.
  size_t chars = 0, i = 0;
  // Each turn jumps over one whole character: i counts bytes, chars counts characters. "DESCRIÇÃO"
  // cut to 8 characters stops at byte 10, since Ç and Ã take two bytes each.
  while (i < s.size() && chars < n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The first byte of a UTF-8 character tells its length: below 0x80 one byte, below 0xE0 two,
    // below 0xF0 three, otherwise four. Ç starts with 0xC3, so i moves by 2.
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++chars;
  }
  // If the text ends in the middle of a character, i can pass its end; substr limits the count to
  // what is there.
  return s.substr(0, i);
}

// The number of characters in a UTF-8 text, needed because size() would count an accented letter
// twice and shift right-aligned text to the left.
size_t Largura(const std::string& s) {
  size_t n = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted; every other byte starts
  // one. "UNITÁRIO" has 9 bytes and a width of 8.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Places a text so that its last character falls on column 80, the width of the ruled lines.
// "UNITÁRIO", 8 wide, starts at column 73. The text must not be wider than 80, or the column would
// drop below 1.
void Direita(print::ImpressoraMatricial& rd, int linha, const std::string& texto) {
  rd.Imp(linha, 81 - static_cast<int>(Largura(texto)), texto);
}

// The digits of a unit price's fraction (at most 6, as stored).
int CasasDecimais(double v) {
  // Formatting with six fixed decimals first hides the binary noise of a double: 12.35 becomes six
  // clean digits, 350000, and after the trailing zeros are dropped the result is 2.
  std::string t = db::FormatFloat("0.000000", std::fabs(v));
  // Both signs are accepted, so the result does not depend on the decimal separator in force. The
  // mask has no thousands separator, so the first sign found is the decimal one.
  const size_t virgula = t.find_first_of(",.");
  if (virgula == std::string::npos) return 0;
  std::string fracao = t.substr(virgula + 1);
  while (!fracao.empty() && fracao.back() == '0') fracao.pop_back();
  return static_cast<int>(fracao.size());
}

}  // namespace

void ImprimePedidoMatricial(print::ImpressoraMatricial& rd, db::DataSet& pedido, db::DataSet& itens, int s) {
  auto t = [&](const char* campo) { return pedido.FieldByName(campo).AsString(); };
  // Kept outside the item loops because both compare every item row with it: itens holds the items
  // of all the orders, not just this one's.
  const db::Value chave = pedido.FieldByName("SEQUENCIAL_PEDIDO").Value();
  const std::string regua(80, '-');
  rd.Imp(s + 1, 2, "PEDIDO " + t("NUMERO_PEDIDO"));
  Direita(rd, s + 1, "DATA " + db::DateToStr(pedido.FieldByName("DATA_EMISSAO").AsDateTime()));
  rd.Imp(s + 2, 1, regua);
  rd.Imp(s + 3, 2, Corta("CLIENTE    " + t("CODIGO_CLIENTE") + " - " + t("NOME_CLIENTE"), 49));
  rd.Imp(s + 3, 50, Corta("VENDEDOR " + t("NOME_FANTASIA_REPRESENTANTE"), 40));
  const std::string numero = t("CLIENTE_ENDERECO_NUMERO");
  // The comma belongs to the house number and is left out with it when the number is empty.
  rd.Imp(s + 4, 2, "ENDERECO   " + t("ENDERECO_CLIENTE") + (numero.empty() ? "" : ", " + numero));
  rd.Imp(s + 4, 50, "BAIRRO   " + t("CLIENTE_BAIRRO"));
  rd.Imp(s + 5, 2, "CIDADE     " + t("CLIENTE_CIDADE") + "-" + t("CLIENTE_UF"));
  rd.Imp(s + 5, 50, "FONE     " + t("FONE_CLIENTE"));
  rd.Imp(s + 6, 2, "COND PAGTO " + t("DESCRICAO_CONDICAO_PAGAMENTO") + " - " + t("DESCRICAO_ESPECIE_COBRANCA"));
  rd.Imp(s + 7, 1, regua);
  rd.Imp(s + 8, 2, "PRODUTO");
  rd.Imp(s + 8, 10, "DESCRIÇÃO");
  rd.Imp(s + 8, 52, "UNID.");
  rd.Imp(s + 8, 60, "QTDE");
  Direita(rd, s + 8, "UNITÁRIO");
  rd.Imp(s + 9, 1, regua);

  // Four decimals for every unit price of an order that has one with three or more.
  int casas = 0;
  // A full pass ahead of the printing, because the price mask has to be known before the first
  // item line: an item further down may be the one that needs more decimals.
  for (itens.First(); !itens.Eof(); itens.Next())
    if (itens.FieldByName("SEQUENCIAL_PEDIDO").AsFloat() == chave.AsFloat())
      casas = std::max(casas, CasasDecimais(itens.FieldByName("VALOR_UNITARIO").AsFloat()));
  // With prices 10.5 and 3.125 casas is 3, so they print with four decimals, as 10.5000 and
  // 3.1250. With 10.5 and 3.12 it is 2, and they print as 10.50 and 3.12.
  const char* mascaraPreco = casas < 3 ? ",0.00#" : ",0.0000#";
  int linha = s + 10;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    // Rows of other orders are skipped, not taken as the end of the list, so the loop does not
    // need the items of an order to stand together.
    if (itens.FieldByName("SEQUENCIAL_PEDIDO").AsFloat() != chave.AsFloat()) continue;
    if (linha > s + 28) {
      // The items' lines end at s + 28: the mark goes under them, where the
      // order's closing texts would stand.
      Direita(rd, s + 29, "**Continua**");
      rd.Novapagina();
      // The new page carries on with item lines only: the order's heading is not printed again.
      // The same limit of s + 28 applies there, because s does not change.
      linha = s + 11;
    }
    rd.Imp(linha, 2, itens.FieldByName("CODIGO_PRODUTO").AsString());
    rd.Imp(linha, 10, Corta(itens.FieldByName("NOME").AsString(), 40));
    rd.Imp(linha, 52, itens.FieldByName("TIPO_UNIDADE_MEDIDA_PRODUTO").AsString());
    rd.Imp(linha, 60, db::FormatFloat(",0.00#", itens.FieldByName("QUANTIDADE").AsFloat()));
    Direita(rd, linha, db::FormatFloat(mascaraPreco, itens.FieldByName("VALOR_UNITARIO").AsFloat()));
    ++linha;
  }
  rd.Imp(s + 28, 3, "FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
  rd.Imp(s + 29, 3, "NAO ACEITAREMOS RECLAMACOES POSTERIORES");
}

// Builds the controls and gives the queries their text without opening them; the data is read only
// when a button is clicked. The order of the items in the two radio groups matters, since the
// handlers test their index: layout 0 is the sale report, 1 the dot-matrix print and 2 the
// distribution report, while format 0 is continuous, 1 one order per page and 2 two per page.
TF_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio(ui::Component* owner)
    : TF_Print_Form5(owner, "F_DigitacaoPedidoParametroRelatorio"),
      Q_Pedidos(&DataModule_Library->Database1),
      Q_ItemPedido(&DataModule_Library->Database1) {
  SetCaption("Impressão de Pedidos");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(420, 230);
  auto* corpo = new ui::Panel(this, "pnlParametros", this);
  corpo->SetAlign(ui::Align::Client);
  corpo->SetBevelOuter(ui::BevelKind::None);
  Label2 = new ui::Label(this, "Label2", corpo);
  Label2->SetBounds(10, 8, 400, 18);
  RadioGroup1 = new ui::RadioGroup(this, "RadioGroup1", corpo);
  RadioGroup1->SetCaption("Layout");
  RadioGroup1->SetItems({"Venda", "Venda (Matricial)", "Distribuição"});
  RadioGroup1->SetBounds(10, 30, 195, 100);
  RadioGroup1->SetItemIndex(0);
  RadioGroup2 = new ui::RadioGroup(this, "RadioGroup2", corpo);
  RadioGroup2->SetCaption("Formato");
  RadioGroup2->SetItems({"Contínuo", "Um por Página", "Dois por Página"});
  RadioGroup2->SetBounds(215, 30, 195, 100);
  RadioGroup2->SetItemIndex(0);
  CheckBox2 = new ui::CheckBox(this, "CheckBox2", corpo);
  CheckBox2->SetCaption("Somente Pedidos não Impressos");
  CheckBox2->SetBounds(10, 140, 300, 20);
  Q_Pedidos.SQL().SetText(TextoPedidos());
  Q_ItemPedido.SQL().SetText(kItens);
  RDprint1.Titulo = "Impressão de Pedidos";
  // The handlers are attached after the initial indexes are set, so setting those defaults cannot
  // run them.
  OnShow = ui::Handler(this, &TF_DigitacaoPedidoParametroRelatorio::FormShow);
  RadioGroup1->OnClick = ui::Handler(this, &TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click);
  RadioGroup2->OnClick = ui::Handler(this, &TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click);
  // Both buttons share one handler, which tells them apart by the sender, so preview and print
  // work from the same data and layout.
  B_Visualiza->OnClick = ui::Handler(this, &TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick);
  B_Imprime->OnClick = ui::Handler(this, &TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick);
}

// True when the form belongs to the order list and the list's current row asks for model B. That
// single row decides for the whole print, whatever the other orders hold. The open and empty tests
// come before the field is read, so a list without a row counts as not model B, as does any other
// owner.
bool TF_DigitacaoPedidoParametroRelatorio::ModeloB() const {
  auto* lista = dynamic_cast<TF_DigitacaoPedido*>(Owner());
  return lista && lista->MainTable.Active() && !lista->MainTable.IsEmpty() &&
         lista->MainTable.FieldByName("MODELO_IMPRESSAO_PEDIDO").AsString() == "B";
}

void TF_DigitacaoPedidoParametroRelatorio::FormShow(ui::Component*) {
  if (ModeloB()) {
    // Model B prints the sale report, one order per page, in its own design.
    RadioGroup1->SetItemIndex(0);
    // Index 1 matches what the report builder forces for model B anyway, so the locked choice on
    // screen agrees with what is printed.
    RadioGroup2->SetItemIndex(1);
    RadioGroup1->SetEnabled(false);
    RadioGroup2->SetEnabled(false);
  }
  // The label shows the name of the company chosen in the order list; with any other owner it is
  // left as it is.
  if (auto* lista = dynamic_cast<TF_DigitacaoPedido*>(Owner()))
    Label2->SetCaption(BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA",
                                  db::Value(static_cast<double>(lista->EmpresaEscolhida())))
                           .AsString());
  // Done after the model B block, which may have just set the layout to 0, so the box follows the
  // final choice. The not-yet-printed filter applies to the distribution layout only.
  CheckBox2->SetEnabled(RadioGroup1->ItemIndex() == 2);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click(ui::Component*) {
  // Disabling the box does not clear its tick. The print handler therefore tests the layout as
  // well, so a tick left over from the distribution layout does not filter the others.
  CheckBox2->SetEnabled(RadioGroup1->ItemIndex() == 2);
  // The dot-matrix layout does not accept the continuous format, so choosing it moves straight to
  // two orders per page; the user can still switch to one per page.
  if (RadioGroup1->ItemIndex() == 1) RadioGroup2->SetItemIndex(2);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click(ui::Component*) {
  // Only the dot-matrix layout with the continuous format is refused. After the message the choice
  // goes back to two per page, the same value that picking this layout sets.
  if (RadioGroup1->ItemIndex() == 1 && RadioGroup2->ItemIndex() == 0) {
    ui::MessageDlg("Opção não permitida para \"" + RadioGroup1->Items()[1] + "\"", ui::mtInformation, ui::mbOK);
    RadioGroup2->SetItemIndex(2);
  }
}

// Sets IMPRESSO to 1 for every order under key 2, not just for the rows the order query returned.
// Orders left out by the not-yet-printed filter already carry a value other than 0, so they do not
// change from unprinted to printed here.
void TF_DigitacaoPedidoParametroRelatorio::MarcaImpressos() {
  db::Database& base = DataModule_Library->Database1;
  // A transaction already open belongs to the caller: the update then joins it, and neither the
  // commit nor the rollback is done here.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    base.Session().Execute(
        "UPDATE TALVO_VEN.PEDIDO SET IMPRESSO = 1"
        " WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2)");
    if (propria) base.Commit();
  } catch (...) {
    // The rollback is limited to a transaction started here that is still open, since the failure
    // may come from the commit itself. The error is passed on in every case, so the caller learns
    // that the orders were not marked.
    if (propria && base.InTransaction()) base.Rollback();
    throw;
  }
}

// Joins text fragments into the JSON model of one layout and returns the report with the logo set
// but without its data, which the caller attaches. A layout that is neither 0 nor kModeloB is
// built as the distribution report; the dot-matrix layout does not get here, as the caller handles
// it first.
std::unique_ptr<report::Relatorio> TF_DigitacaoPedidoParametroRelatorio::MontaRelatorio(int layout) {
  const bool venda = layout == 0;
  const bool modeloB = layout == kModeloB;
  // One group per order: a page each ("Um por Página"; model B always) or every second order ("Dois por Página").
  const int formato = modeloB ? 1 : RadioGroup2->ItemIndex();
  // The fragment has no opening brace; it comes with the "grupos" text below. Format 0 gives
  // novaPagina false, format 1 gives true, and format 2 gives false followed by porPagina 2.
  const std::string grupo = std::string(R"("campo": "SEQUENCIAL_PEDIDO", "novaPagina": )") +
                            (formato == 1 ? "true" : "false") + (formato == 2 ? R"(, "porPagina": 2)" : "");
  // Writes 32 as 32.000000. std::to_string follows the numeric C locale, which must use the
  // decimal point, because JSON accepts no comma there.
  auto num = [](double v) {
    std::string t = std::to_string(v);
    return t;
  };
  // One bold fixed text as a JSON element. The text goes between the quotes without escaping, so a
  // label must not contain a quote or a backslash.
  auto rotulo = [&](const char* texto, double x, double y, double w = 30, const char* alinhamento = "esquerda") {
    return std::string(R"({"tipo": "texto", "texto": ")") + texto + R"(", "x": )" + num(x) + R"(, "y": )" + num(y) +
           R"(, "largura": )" + num(w) + R"(, "altura": 5, "alinhamento": ")" + alinhamento +
           R"(", "fonte": {"negrito": true}})";
  };
  // One data field as a JSON element. Here formato is the display mask and hides the page format
  // of the same name declared above; an empty mask suits text columns.
  auto campo = [&](const char* nome, double x, double y, double w, const char* formato = "",
                   const char* alinhamento = "esquerda") {
    return std::string(R"({"tipo": "campo", "campo": ")") + nome + R"(", "formato": ")" + formato + R"(", "x": )" +
           num(x) + R"(, "y": )" + num(y) + R"(, "largura": )" + num(w) + R"(, "altura": 5, "alinhamento": ")" +
           alinhamento + R"("})";
  };
  // A bold sum of one field, right-aligned like the column it closes. Give it the x, width and
  // mask of that column so that the total stands under its figures.
  auto soma = [&](const char* nome, double x, double y, double w, const char* formato) {
    return std::string(R"({"tipo": "agregado", "funcao": "soma", "campo": ")") + nome + R"(", "formato": ")" + formato +
           R"(", "x": )" + num(x) + R"(, "y": )" + num(y) + R"(, "largura": )" + num(w) +
           R"(, "altura": 5, "alinhamento": "direita", "fonte": {"negrito": true}})";
  };
  std::string cabecalho;
  std::string itens;
  std::string colunas;
  std::string totais;
  // The usable width for the portrait layouts; the sale report's last column ends exactly there,
  // at 184 + 6. Title, page number and observations are placed from this value.
  double larguraPagina = 190;
  if (venda || modeloB) {
    // Report1 and model B share the order's header; model B names three of its labels its own way.
    cabecalho = rotulo("Número Pedido:", 0, 0) + "," + campo("NUMERO_PEDIDO", 32, 0, 30) + "," +
                rotulo(modeloB ? "Emissão:" : "Data Emissão:", 70, 0) + "," +
                campo("DATA_EMISSAO", 100, 0, 30, "dd/mm/yyyy") + "," + rotulo("Data Entrega:", 135, 0) + "," +
                campo("DATA_ENTREGA", 165, 0, 25, "dd/mm/yyyy") + "," + rotulo("Cliente:", 0, 6) + "," +
                campo("NOME_CLIENTE", 32, 6, 100) + "," + rotulo("CNPJ:", 135, 6, 14) + "," +
                campo("CGC_CLIENTE", 150, 6, 40) + "," + rotulo("Endereço:", 0, 12) + "," +
                campo("ENDERECO_CLIENTE", 32, 12, 100) + "," + rotulo("Cidade:", 0, 18) + "," +
                campo("CLIENTE_CIDADE", 32, 18, 60) + "," + rotulo("UF:", 95, 18, 10) + "," +
                campo("CLIENTE_UF", 105, 18, 10) + "," + rotulo("CEP:", 120, 18, 14) + "," +
                campo("CLIENTE_CEP", 135, 18, 30) + "," + rotulo("Agente:", 0, 24) + "," +
                campo("NOME_FANTASIA_REPRESENTANTE", 32, 24, 60) + "," + rotulo("Empresa:", 95, 24, 24) + "," +
                campo("RAZAO_SOCIAL_EMPRESA", 120, 24, 70) + "," + rotulo("CNPJ:", 95, 30, 24) + "," +
                campo("CNPJ_EMPRESA", 120, 30, 70) + "," + rotulo("Categoria:", 0, 30) + "," +
                campo("DESCRICAO_CATEGORIA", 32, 30, 60) + "," + rotulo("Condição Pgto:", 0, 36) + "," +
                campo("DESCRICAO_CONDICAO_PAGAMENTO", 32, 36, 60) + "," + rotulo("Espécie Pgto:", 95, 36, 28) + "," +
                campo("DESCRICAO_ESPECIE_COBRANCA", 124, 36, 66) + "," +
                rotulo(modeloB ? "Tabela de Preço:" : "Tabela Preço:", 0, 42) + "," +
                campo("DESCRICAO_TABELA_PRECO", 32, 42, 60) + "," + rotulo("Situação:", 95, 42, 24) + "," +
                campo("SITUACAO_PED", 120, 42, 40) + "," + rotulo("Romaneio:", 0, 48) + "," +
                campo("SEQUENCIAL_ROMANEIO", 32, 48, 25) + "," +
                rotulo(modeloB ? "Ordem Entrega:" : "Ordem de Entrega:", 95, 48, 38) + "," +
                campo("ORDEM_CARREGAMENTO", 134, 48, 20);
  }
  if (venda) {
    // The column titles belong to the group header, so their y of 56 puts them below the last
    // header line, which starts at 48 and is 5 high. The item fields use y 0 because they sit in a
    // band of their own.
    colunas = rotulo("Produto", 0, 56, 16) + "," + rotulo("Descrição", 17, 56, 58) + "," +
              rotulo("Quantidade", 76, 56, 24, "direita") + "," + rotulo("Un.", 101, 56, 9) + "," +
              rotulo("Val.Unitário", 111, 56, 24, "direita") + "," + rotulo("Valor Total", 136, 56, 24, "direita") +
              "," + rotulo("Peso", 161, 56, 22, "direita") + "," + rotulo("Div", 184, 56, 6);
    // The two unit price fields share the same place on purpose: the query leaves one of them null
    // for the whole order, so only one has a value to show.
    itens = campo("CODIGO_PRODUTO", 0, 0, 16) + "," + campo("NOME", 17, 0, 58) + "," +
            campo("QUANTIDADE", 76, 0, 24, "#,##0.000", "direita") + "," +
            campo("TIPO_UNIDADE_MEDIDA_PRODUTO", 101, 0, 9) + "," +
            campo("VALOR_UNITARIO_2", 111, 0, 24, "#,##0.00", "direita") + "," +
            campo("VALOR_UNITARIO_4", 111, 0, 24, "#,##0.0000", "direita") + "," +
            campo("VALOR_TOTAL", 136, 0, 24, "#,##0.00", "direita") + "," +
            campo("PESO_LIQUIDO", 161, 0, 22, "#,##0.000", "direita") + "," + campo("PROBLEMA_CADASTRAL", 185, 0, 5);
    totais = rotulo("Totais:", 0, 1, 30) + "," + soma("QUANTIDADE", 76, 1, 24, "#,##0.000") + "," +
             soma("VALOR_TOTAL", 136, 1, 24, "#,##0.00") + "," + soma("PESO_LIQUIDO", 161, 1, 22, "#,##0.000");
  } else if (modeloB) {
    // Goes with the landscape page requested in the JSON below; the last column ends exactly here,
    // at 253 + 24. Change the width and the page orientation together.
    larguraPagina = 277;
    // Each row yields the title, the item field and, if total is true, the sum, all with the same
    // x and width, so a column moves as a unit. Rates and unit prices are not totalled, because
    // adding them up would mean nothing. Columns keep a gap of 1: the second starts at 11, after 0
    // + 10.
    const struct {
      const char* titulo;
      const char* campo;
      double x, w;
      const char* formato;
      const char* alinhamento;
      bool total;
    } cols[] = {{"Item", "ITEM", 0, 10, "", "esquerda", false},
                {"Produto", "COD_NOME_PRODUTO", 11, 52, "", "esquerda", false},
                {"Quantidade", "QUANTIDADE", 64, 24, "#,##0.000", "direita", true},
                {"IPI (%)", "ALIQ_IPI", 89, 16, "#,##0.00", "direita", false},
                {"Valor Un.", "VALOR_UNITARIO", 106, 22, "#,##0.00", "direita", false},
                {"Total Produto", "VALOR_TOTAL", 129, 28, "#,##0.00", "direita", true},
                {"ICMS (%)", "ALIQ_ICMS", 158, 18, "#,##0.00", "direita", false},
                {"Valor IPI", "VALOR_IPI", 177, 20, "#,##0.00", "direita", true},
                {"Total Item", "TOTAL_ITEM", 198, 22, "#,##0.00", "direita", true},
                {"Div", "PROBLEMA_CADASTRAL", 221, 8, "", "esquerda", false},
                {"Peso Bruto", "PESO_BRUTO", 230, 22, "#,##0.000", "direita", true},
                {"Peso Líquido", "PESO_LIQUIDO", 253, 24, "#,##0.000", "direita", true}};
    // Starting with the label lets every sum add its comma without a test; colunas and itens start
    // empty and have to check for their first element.
    totais = rotulo("Totais:", 0, 1, 30);
    for (const auto& c : cols) {
      colunas += (colunas.empty() ? "" : ",") + rotulo(c.titulo, c.x, 56, c.w, c.alinhamento);
      itens += (itens.empty() ? "" : ",") + campo(c.campo, c.x, 0, c.w, c.formato, c.alinhamento);
      if (c.total) totais += "," + soma(c.campo, c.x, 1, c.w, c.formato);
    }
  } else {
    // The distribution report carries quantities but no prices or values, and its shorter header
    // lets the column titles start at y 25.
    cabecalho = rotulo("Número Pedido:", 0, 0) + "," + campo("NUMERO_PEDIDO", 32, 0, 30) + "," +
                rotulo("Data Emissão:", 70, 0) + "," + campo("DATA_EMISSAO", 100, 0, 30, "dd/mm/yyyy") + "," +
                rotulo("Cliente:", 0, 6) + "," + campo("NOME_CLIENTE", 32, 6, 150) + "," + rotulo("Cidade:", 0, 12) + "," +
                campo("CLIENTE_CIDADE", 32, 12, 60) + "," + rotulo("UF:", 95, 12, 10) + "," +
                campo("CLIENTE_UF", 105, 12, 10) + "," + rotulo("CEP:", 120, 12, 14) + "," +
                campo("CLIENTE_CEP", 135, 12, 30) + "," + rotulo("Data Entrega:", 0, 18) + "," +
                campo("DATA_ENTREGA", 32, 18, 30, "dd/mm/yyyy") + "," + rotulo("Data Embarque:", 70, 18) + "," +
                campo("DATA_FATURAMENTO", 100, 18, 30, "dd/mm/yyyy");
    colunas = rotulo("Produto", 0, 25, 24) + "," + rotulo("Descrição", 25, 25, 90) + "," +
              rotulo("Qtde. Solicitada", 120, 25, 35, "direita") + "," + rotulo("Unid.", 160, 25, 20);
    itens = campo("CODIGO_PRODUTO", 0, 0, 24) + "," + campo("NOME", 25, 0, 93) + "," +
            campo("QUANTIDADE", 120, 0, 35, "#,##0.000", "direita") + "," +
            campo("TIPO_UNIDADE_MEDIDA_PRODUTO", 160, 0, 20);
    totais = rotulo("Total:", 0, 1, 30) + "," + soma("QUANTIDADE", 120, 1, 35, "#,##0.000");
  }
  // High enough for the column titles, the lowest elements of the header: 56 + 5 is 61 in the tall
  // header, 25 + 5 is 30 in the short one.
  const double alturaCabecalho = venda || modeloB ? 62 : 32;
  // The group footer: the divergence note (empty for an order without one) and the observations.
  const std::string rodapeGrupo =
      venda || modeloB
          ? campo("NOTA_DIVERGENCIA", 0, 1, 190) + "," + rotulo("Observações", 0, 7) + "," +
                campo("OBSERVACOES_CONCATENADAS", 32, 7, larguraPagina - 32)
          : rotulo("Observações:", 0, 2) + "," + campo("OBSERVACOES_CONCATENADAS", 32, 2, larguraPagina - 32);
  const std::string largura = num(larguraPagina);
  // The names "pedidos" and "itens" must stay the same as those under which the print handler
  // registers its tables, and "logotipo" the same as the picture's name below. The link on
  // SEQUENCIAL_PEDIDO ties the items to their order, and the totals stand in the footer of that
  // item section. Every fragment is placed with its separating comma here, so none may be empty or
  // end in a comma.
  const std::string json = std::string(R"({"titulo": "Pedidos de Venda", "dados": "pedidos",)") +
                           (modeloB ? R"("pagina": {"tamanho": "A4", "orientacao": "paisagem"},)" : "") + R"(
    "bandas": {
      "cabecalhoPagina": {"altura": 16, "elementos": [
        {"tipo": "imagem", "imagem": "logotipo", "x": 0, "y": 0, "largura": 30, "altura": 14},
        {"tipo": "texto", "texto": "Pedidos de Venda", "x": 0, "y": 2, "largura": )" + largura +
                           R"(, "altura": 8, "alinhamento": "centro",
         "fonte": {"familia": "DejaVu Sans", "tamanho": 13, "negrito": true}}]},
      "rodapePagina": {"altura": 6, "elementos": [
        {"tipo": "texto", "texto": "[Data] [Hora]", "x": 0, "y": 1, "largura": 60, "altura": 5},)" +
                           (modeloB ? R"({"tipo": "texto", "texto": "Usuário: ", "x": 100, "y": 1, "largura": 18, "altura": 5},
        {"tipo": "campo", "campo": "USUARIO_DIGITACAO", "x": 118, "y": 1, "largura": 60, "altura": 5},)"
                                    : "") +
                           R"(
        {"tipo": "texto", "texto": "Página [Pagina]", "x": )" + num(larguraPagina - 50) +
                           R"(, "y": 1, "largura": 50, "altura": 5, "alinhamento": "direita"}]}},
    "grupos": [{)" + grupo + R"(, "cabecalho": {"altura": )" + num(alturaCabecalho) +
                           R"(, "elementos": [)" + cabecalho + "," + colunas + R"(]},
      "rodape": {"altura": 14, "elementos": [)" + rodapeGrupo + R"(]}}],
    "subdetalhes": [{"dados": "itens", "ligacao": [{"mestre": "SEQUENCIAL_PEDIDO", "detalhe": "SEQUENCIAL_PEDIDO"}],
      "detalhe": {"altura": 5, "elementos": [)" + itens + R"(]},
      "rodape": {"altura": 7, "elementos": [)" + totais + R"(]}}]})";
  auto r = std::make_unique<report::Relatorio>(report::Modelo::DeJson(json));
  // The picture is set only when a logo is found.
  if (auto logo = LogotipoEmpresa()) r->dados.Imagem("logotipo", *logo);
  return r;
}

// Runs the whole print or preview. The order matters: restore the SQL text, apply the filter, open
// both queries, print, and mark the orders last, so an error raised on the way leaves them
// unmarked.
void TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick(ui::Component* sender) {
  const bool imprime = sender == B_Imprime;
  const int layout = RadioGroup1->ItemIndex();
  Q_Pedidos.Close();
  // Keeps the text the query holds at the first click, with its marker intact, and puts it back on
  // every click. Without this, a filter inserted once would remain after the box is cleared, as
  // the marker it replaced would be gone.
  if (textoPedidos_.empty()) textoPedidos_ = Q_Pedidos.SQL().Text();
  Q_Pedidos.SQL().SetText(textoPedidos_);
  if (layout == 2 && CheckBox2->Checked()) SubstituiNoSql(Q_Pedidos, "/*FILTRO_IMPRESSO*/", " AND NVL(P.IMPRESSO, 0) = 0 ");
  Q_Pedidos.Open();
  Q_ItemPedido.Close();
  // The items are read without the not-yet-printed filter, so this set can hold items of orders
  // that are not being printed; the match on SEQUENCIAL_PEDIDO leaves them out.
  Q_ItemPedido.Open();
  // Model B goes to the graphic report even if the layout index says dot-matrix.
  if (layout == 1 && !ModeloB()) {
    RDprint1.TamanhoQteLinhas = RadioGroup2->ItemIndex() == 1 ? 33 : 66;
    RDprint1.OpcoesPreview.Preview = !imprime;
    RDprint1.Abrir();
    // Counts the orders placed on the current page, including the one about to be printed. For
    // three orders at two per page: the first prints from 1, the second from 35, then the page
    // turns and the third prints from 1 again.
    vQtdePedidos = 1;
    int inicio = 1;
    for (Q_Pedidos.First(); !Q_Pedidos.Eof(); Q_Pedidos.Next()) {
      ImprimePedidoMatricial(RDprint1, Q_Pedidos, Q_ItemPedido, inicio);
      // No blank sheet after the last order.
      if (Q_Pedidos.RecNo() >= Q_Pedidos.RecordCount()) break;
      if (RadioGroup2->ItemIndex() == 1) {
        RDprint1.Novapagina();
        inicio = 1;
      } else if (vQtdePedidos < 2) {
        inicio = 35;
      } else {
        RDprint1.Novapagina();
        // Zero, not one, because the increment at the end of the loop counts the order that opens
        // the new page.
        vQtdePedidos = 0;
        inicio = 1;
      }
      ++vQtdePedidos;
    }
    // Closed before the marking, so an error while finishing the print job keeps the orders
    // unmarked.
    RDprint1.Fechar();
    // Marked only when the orders went to the printer, not on a preview.
    if (imprime) MarcaImpressos();
    return;
  }
  // The report and both data sources are locals of this handler, so printing or previewing has to
  // be finished with them by the time the call below returns.
  std::unique_ptr<report::Relatorio> r = MontaRelatorio(ModeloB() ? kModeloB : layout);
  report::FonteDataSet pedidos(Q_Pedidos);
  report::FonteDataSet itens(Q_ItemPedido);
  r->dados.Tabela("pedidos", pedidos);
  r->dados.Tabela("itens", itens);
  // On this path the marking is left to the report's after-print hook, not tied to the button, and
  // the hook is set for the preview as well. It captures this form, which therefore has to outlive
  // the report.
  r->AposImprimir = [this] { MarcaImpressos(); };
  if (imprime)
    r->Imprime();
  else
    r->Visualiza();
}
