/*
 * Builds and drives the dialog in which one item of a purchase invoice is typed. The constructor
 * sets up queries, update statements and controls, Liga ties the inputs to fields, and
 * FormShowItem prepares the screen for the row at hand. The row lives in MainTable and the invoice
 * in the header form, reached through Nota(); both are shared by nearly all the methods. Saving
 * and starting the next item go through PreparaGravacao, which recomputes and validates and stops
 * by an abort. Leaving goes through FormCloseItem, which can refuse to close. The form is reused
 * from item to item, so each opening has to undo what the previous one locked or hid.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include <QColor>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_RegraImpostoEntrada.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/CamposNota.h"
#include "purchases/MontadorTelaItem.h"
#include "purchases/U_CreditoCfopSql.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoCusto.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoDesoneracao.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoValidacao.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo = nullptr;

namespace {

using campos_nota::Num;
using campos_nota::Texto;
using campos_nota::Valor;

// An input that may be typed in, one that is disabled, and tax fields locked as a block.
using tela_item::kFaceBotao;
using tela_item::kJanela;
using tela_item::kMenu;

// The direct statements of this file run on this connection, which belongs to the same database
// the queries are attached to. Neither pointer is tested, so the data module must exist before a
// method that uses it runs.
db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }


// Enabled state and background change together: kJanela for an open input, kMenu for a closed one.
// Code that calls SetEnabled alone, as step 32 of FormShowItem does, leaves the colour as it was.
void Habilita(ui::Control* c, bool on) {
  c->SetEnabled(on);
  c->SetColor(on ? kJanela : kMenu);
}

// Expects the single letter that Situacao() returns. An empty letter is not closed, so an invoice
// without a situation stays open to typing. Step 28 of FormShowItem disables the save buttons for
// F and O, a narrower set than this one.
bool Fechada(const std::string& letra) { return letra == "C" || letra == "F" || letra == "O" || letra == "R"; }

}  // namespace

// Queries get their database, SQL and update objects first and the controls come after, because
// controls attach to the data sources (DBGrid2 takes DS_LoteValidade). The body itself opens no
// query: the parameters are filled at each opening, when the item and the invoice are known.
TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Nota_Entrada_Detalhe_Item_Novo") {
  SetCaption("Detalhes Item Entrada");
  SetClientSize(980, 515);
  db::Database* base = &DataModule_Library->Database1;
  // Three loops in this constructor attach the queries to the shared database. A new query member
  // has to join one of them, or it has no connection when it is opened.
  for (db::Query* q : {&Q_Categoria, &Q_TotalLote, &Q_ValidaNotaAlmoxarifado, &Q_LoteValidade}) q->SetDatabase(base);
  Q_LoteValidade.Name = "Q_LoteValidade";
  Q_LoteValidade.SetUpdateObject(&Upd_LoteValidade);
  DS_LoteValidade.SetDataSet(&Q_LoteValidade);
  for (db::Query* q : {&Q_Localizacao_Bem, &Q_Bens, &Q_Adicao, &Q_Objeto_Custo_Empenho, &Q_Viagem_Despesa,
                       &Q_Total_Custo})
    q->SetDatabase(base);
  Q_Localizacao_Bem.Name = "Q_Localizacao_Bem";
  // The inner join drops a row whose cost object is missing or null. Such a row would be neither
  // shown nor counted by QuantidadeObjetosCusto, which adds up this same query.
  Q_Localizacao_Bem.SQL().SetText(
      "SELECT /*PRG #1757*/ LB.ID_LOCALIZACAO_BEM, LB.SEQUENCIAL_ITEM_ENTRADA, LB.CODIGO_OBJETO_CUSTO, OC.DESCRICAO,"
      "       LB.QUANTIDADE"
      "  FROM TALVO_FIS.LOCALIZACAO_BEM LB"
      " INNER JOIN TALVO_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = LB.CODIGO_OBJETO_CUSTO"
      " WHERE LB.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"
      " ORDER BY LB.ID_LOCALIZACAO_BEM");
  Upd_Localizacao_Bem.InsertSQL.SetText(
      "INSERT INTO TALVO_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO, QUANTIDADE)"
      " VALUES (:ID_LOCALIZACAO_BEM, :SEQUENCIAL_ITEM_ENTRADA, :CODIGO_OBJETO_CUSTO, :QUANTIDADE)");
  // The OLD_ parameter carries the key as it was read, so the stored row is found whatever the
  // current value is. The item's sequence is left out of the SET, so an edit cannot move a row to
  // another item.
  Upd_Localizacao_Bem.ModifySQL.SetText(
      "UPDATE TALVO_FIS.LOCALIZACAO_BEM SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, QUANTIDADE = :QUANTIDADE"
      " WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM");
  Upd_Localizacao_Bem.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIS.LOCALIZACAO_BEM WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM");
  Q_Localizacao_Bem.SetUpdateObject(&Upd_Localizacao_Bem);
  // With cached updates a Post changes the row in memory; the three statements above run when the
  // updates are applied. Until then a direct SELECT on the table does not see the edit.
  Q_Localizacao_Bem.SetCachedUpdates(true);
  DS_Localizacao_Bem.SetDataSet(&Q_Localizacao_Bem);
  Q_Bens.Name = "Q_Bens";
  Q_Bens.SQL().SetText(
      "select /*PRG #1757*/ id_bem from talvo_fis.bem where sequencial_item_entrada = :sequencial_item_entrada"
      " order by id_bem");
  Q_Adicao.Name = "Q_Adicao";
  // The manufacturer code is compared as text, hence TO_CHAR on the supplier's entity. Without it
  // Oracle would convert the code to a number and fail on one that holds letters. The left join
  // keeps an addition whose manufacturer is not registered, with an empty name.
  Q_Adicao.SQL().SetText(
      "SELECT /*PRG #1757*/ A.ID_ITEM_ENTRADA_ADICAO, A.SEQUENCIAL_ITEM_ENTRADA, A.NUMERO_ADICAO, A.CODIGO_FABRICANTE,"
      "       A.DESCONTO, F.RAZAO_SOCIAL RAZAO_SOCIAL_FABRICANTE, F.CODIGO_FORNECEDOR"
      "  FROM TALVO_MAT.ITEM_ENTRADA_ADICAO A"
      "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON TO_CHAR(F.ID_ENTIDADE) = A.CODIGO_FABRICANTE"
      " WHERE A.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"
      " ORDER BY A.ID_ITEM_ENTRADA_ADICAO");
  Upd_Adiciao.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, SEQUENCIAL_ITEM_ENTRADA, NUMERO_ADICAO,"
      " CODIGO_FABRICANTE, DESCONTO) VALUES (:ID_ITEM_ENTRADA_ADICAO, :SEQUENCIAL_ITEM_ENTRADA, :NUMERO_ADICAO,"
      " :CODIGO_FABRICANTE, :DESCONTO)");
  Upd_Adiciao.ModifySQL.SetText(
      "UPDATE TALVO_MAT.ITEM_ENTRADA_ADICAO SET SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA,"
      " NUMERO_ADICAO = :NUMERO_ADICAO, CODIGO_FABRICANTE = :CODIGO_FABRICANTE, DESCONTO = :DESCONTO"
      " WHERE ID_ITEM_ENTRADA_ADICAO = :OLD_ID_ITEM_ENTRADA_ADICAO");
  Upd_Adiciao.DeleteSQL.SetText(
      "DELETE FROM TALVO_MAT.ITEM_ENTRADA_ADICAO WHERE ID_ITEM_ENTRADA_ADICAO = :OLD_ID_ITEM_ENTRADA_ADICAO");
  Q_Adicao.SetUpdateObject(&Upd_Adiciao);
  Q_Adicao.SetCachedUpdates(true);
  DS_Adicao.SetDataSet(&Q_Adicao);
  Q_Objeto_Custo_Empenho.Name = "Q_Objeto_Custo_Empenho";
  // The filter is material, warehouse and invoice, not the item's sequence, so two items of one
  // invoice with the same material and warehouse show the same cost lines. The service order
  // columns prefer the fleet order and fall back to the industrial one, the description cut at 255
  // characters. A line needs an existing EMPENHO row to appear, while its cost object, asset and
  // orders may be absent.
  Q_Objeto_Custo_Empenho.SQL().SetText(
      "SELECT /*PRG #1757*/ O.ID_OBJETO_CUSTO_ITEM_ENTRADA, O.SEQUENCIAL_NOTA_ENTRADA, O.CODIGO_MATERIAL,"
      "       O.CODIGO_ALMOXARIFADO, O.CODIGO_EMPENHO, E.DESCRICAO DESCRICAO_EMPENHO, O.CODIGO_OBJETO_CUSTO,"
      "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, O.VALOR, O.ID_BEM, B.DESCRICAO DESCRICAO_BEM, B.CODIGO_BEM,"
      "       O.QUANTIDADE_COMBUSTIVEL, O.KM_ATUAL, O.NUM_OS_MANUTENCAO_INDUSTRIAL, O.NUM_OS_FROTAS,"
      "       O.QUANTIDADE_OS_MANUTENCAO,"
      "       SUBSTR(NVL(TO_CHAR(FO.DATA_ABERTURA, 'DD/MM/YYYY'), MO.DESCRICAO_ORDEM_SERVICO), 1, 255) DESC_ORDEM_SERVICO,"
      "       NVL(FO.NUMERO_ORDEM_SERVICO, MO.SEQUENCIAL_ORDEM_SERVICO) NUM_OS_SERVICO"
      "  FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA O"
      " INNER JOIN TALVO_GER.EMPENHO E ON E.CODIGO_EMPENHO = O.CODIGO_EMPENHO"
      "  LEFT JOIN TALVO_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
      "  LEFT JOIN TALVO_FIS.BEM B ON B.ID_BEM = O.ID_BEM"
      "  LEFT JOIN TALVO_MAN.ORDEM_SERVICO MO ON MO.SEQUENCIAL_ORDEM_SERVICO = O.NUM_OS_MANUTENCAO_INDUSTRIAL"
      "  LEFT JOIN TALVO_FRO.ORDEM_SERVICO FO ON FO.NUMERO_ORDEM_SERVICO = O.NUM_OS_FROTAS"
      " WHERE O.CODIGO_MATERIAL = :MATERIAL"
      "   AND O.CODIGO_ALMOXARIFADO = :ALMOXARIFADO"
      "   AND O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
      " ORDER BY O.ID_OBJETO_CUSTO_ITEM_ENTRADA");
  {
    // The writable columns of the cost line, kept in one list from which the INSERT and the UPDATE
    // are both built. The joined descriptions of the SELECT must stay out of it, since they belong
    // to other tables. A new column is added here and to the SELECT above.
    const std::string colunas =
        "ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO,"
        " CODIGO_OBJETO_CUSTO, VALOR, ID_BEM, QUANTIDADE_COMBUSTIVEL, KM_ATUAL, NUM_OS_MANUTENCAO_INDUSTRIAL,"
        " NUM_OS_FROTAS, QUANTIDADE_OS_MANUTENCAO";
    std::string valores, atribui;
    // Cuts the list at its commas. For "VALOR, ID_BEM" it yields ":VALOR, :ID_BEM" for the VALUES
    // part and "VALOR = :VALOR, ID_BEM = :ID_BEM" for the SET part. The last name has no comma
    // after it, so the end of the text closes it and i moves one past the size, which ends the
    // loop.
    for (size_t i = 0; i < colunas.size();) {
      size_t fim = colunas.find(',', i);
      if (fim == std::string::npos) fim = colunas.size();
      std::string c = colunas.substr(i, fim - i);
      // Removes the blank that follows a comma. Left in, it would stand between the colon and the
      // name and the parameter would not be recognised.
      c.erase(0, c.find_first_not_of(' '));
      valores += (valores.empty() ? ":" : ", :") + c;
      // The key goes into the INSERT but not into the SET; an update finds its row through the
      // OLD_ key and never rewrites it.
      if (c != "ID_OBJETO_CUSTO_ITEM_ENTRADA") atribui += (atribui.empty() ? "" : ", ") + c + " = :" + c;
      i = fim + 1;
    }
    UPD_Objeto_Custo_Empenho.InsertSQL.SetText("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (" + colunas +
                                               ") VALUES (" + valores + ")");
    UPD_Objeto_Custo_Empenho.ModifySQL.SetText("UPDATE TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET " + atribui +
                                               " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA");
    UPD_Objeto_Custo_Empenho.DeleteSQL.SetText(
        "DELETE FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
        " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA");
  }
  Q_Objeto_Custo_Empenho.SetUpdateObject(&UPD_Objeto_Custo_Empenho);
  Q_Objeto_Custo_Empenho.SetCachedUpdates(true);
  DS_Objeto_Custo_Empenho.SetDataSet(&Q_Objeto_Custo_Empenho);
  // The trip expense of the current cost line.
  Q_Viagem_Despesa.Name = "Q_Viagem_Despesa";
  Q_Viagem_Despesa.SQL().SetText(
      "select /*PRG #1757*/ t.id_cte_viagem, t.id_cte_viagem_despesa from talvo_fis.cte_viagem_despesa t"
      " WHERE t.id_objeto_custo_item_entrada = :id_objeto_custo_item_entrada");
  // The parameter has the name of a field of Q_Objeto_Custo_Empenho, so its value comes from that
  // query's current row and follows the cursor. That is why no code here fills it, and why
  // AbreObjetosCusto closes this query before its master and opens it again after.
  Q_Viagem_Despesa.SetDataSource(&DS_Objeto_Custo_Empenho);
  // Per item of the invoice with the material in the warehouse: its value with expenses and freight,
  // less its share of the invoice's discount when that discount is apportioned (no item discount on
  // the invoice); what the lines of the material and warehouse distribute, and what is left. The
  // value is also the limit of a line's save check, so both read one figure.
  Q_Total_Custo.Name = "Q_Total_Custo";
  // Worked through: an item total of 210, expenses of 5, freight of 10 and merchandise of 200, on
  // an invoice with 1000 of products and services and a discount of 50. The share is 200 * 100 /
  // 1000 = 20 percent, so 10.00 comes off and VALOR_ITEM is 215.00. With 150 already on cost
  // lines, A_DISTRIBUIR is 65.00. SEM_RATEIO is also 1 when products and services add up to 0,
  // which keeps the division from being reached with a zero divisor.
  Q_Total_Custo.SQL().SetText(
      "SELECT /*PRG #1757*/ Y.VALOR_DISTRIBUIDO, Y.VALOR_ITEM, Y.VALOR_ITEM - Y.VALOR_DISTRIBUIDO A_DISTRIBUIR"
      "  FROM (SELECT X.SEQUENCIAL_ITEM_ENTRADA, X.VALOR_DISTRIBUIDO,"
      "               NVL(ROUND(X.VALOR_TOTAL + NVL(X.DESPESAS_ACESSORIAS, 0) + NVL(X.VALOR_FRETE, 0)"
      "                     - CASE WHEN X.SEM_RATEIO = 1 THEN 0"
      "                            ELSE ROUND(X.DESCONTOS * (X.VALOR_MERCADORIA * 100 / X.PRODUTOS) / 100, 2) END, 2),"
      "                   0) VALOR_ITEM"
      "  FROM (SELECT I.SEQUENCIAL_ITEM_ENTRADA, I.VALOR_TOTAL, I.DESPESAS_ACESSORIAS, I.VALOR_FRETE,"
      "               I.VALOR_MERCADORIA, N.DESCONTOS, NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0) PRODUTOS,"
      "               CASE WHEN (SELECT NVL(SUM(O.VALOR_DESCONTO_ITEM), 0) FROM TALVO_MAT.ITEM_ENTRADA O"
      "                           WHERE O.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
      "                             AND O.SEQUENCIAL_ITEM_ENTRADA <> I.SEQUENCIAL_ITEM_ENTRADA)"
      "                         + NVL(:valor_desconto, 0) > 0"
      "                      OR NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0) = 0"
      "                      OR NVL(N.DESCONTOS, 0) = 0 THEN 1 ELSE 0 END SEM_RATEIO,"
      "               NVL((SELECT SUM(C.VALOR) FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA C"
      "                     WHERE C.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
      "                       AND C.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
      "                       AND C.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO), 0) VALOR_DISTRIBUIDO"
      "          FROM TALVO_MAT.ITEM_ENTRADA I"
      "         INNER JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
      "         WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA AND I.CODIGO_MATERIAL = :MATERIAL"
      "           AND I.CODIGO_ALMOXARIFADO = :ALMOXARIFADO) X) Y"
      " ORDER BY Y.SEQUENCIAL_ITEM_ENTRADA");
  DS_Total_Custo.SetDataSet(&Q_Total_Custo);
  for (db::Query* q : {&Q_Unidade, &Q_NF_Complementar, &Q_NF_Origem, &Q_NF_Item,
                       &Q_VerificaOrdemServicoIndustrial, &Q_Bem, &Q_SeriePlaca, &Q_CiapBem, &Q_BaseCreditoCFOP,
                       &Q_FormatoICMSSTRetido})
    q->SetDatabase(base);
  Q_Unidade.Name = "Q_Unidade";
  Q_Unidade.SQL().SetText(
      "SELECT /*PRG #1757*/ Unidade_Medida.codigo_unidade_medida,\n"
      "       Unidade_Medida.descricao\n"
      "  FROM TALVO_MAT.Unidade_Medida Unidade_Medida, TALVO_MAT.Conversao_Unidade Conversao_Unidade\n"
      " WHERE (Conversao_Unidade.Unidade_Medida_Conversao = Unidade_Medida.Codigo_Unidade_Medida)\n"
      "   AND (Conversao_Unidade.Codigo_Material = :material)\n"
      "ORDER BY Unidade_Medida.codigo_unidade_medida   ");
  DS_Unidade.SetDataSet(&Q_Unidade);
  F_UNIDADE_COMPRA.Name = "F_UNIDADE_COMPRA";
  F_UNIDADE_COMPRA.SetDatabase(base);
  F_UNIDADE_COMPRA.StoredProcName = "TALVO_MAT.F_UNIDADE_COMPRA";
  F_UNIDADE_COMPRA.Params().CreateParam(db::FieldType::String, "Result", db::ParamDirection::Result);
  F_UNIDADE_COMPRA.Params().CreateParam(db::FieldType::Integer, "SEQUENCIAL_NOTA_ENTRADA#");
  F_UNIDADE_COMPRA.Params().CreateParam(db::FieldType::Integer, "CODIGO_MATERIAL#");
  // The invoice that complements :sequencial_nota_entrada (ne2 of ne), and the one it complements
  // (ne of ne2); the party is the supplier, or the client of a return.
  const auto complemento = [](const char* a, const char* b) {
    const std::string x = a, y = b;
    return "SELECT /*PRG #1757*/ " + x + ".sequencial_nota_entrada, " + x + ".codigo_empresa, " + x +
           ".nota_entrada, " + x + ".serie, " + x + ".codigo_fornecedor, " + x + ".codigo_cliente,"
           " CASE WHEN NVL(c.devolucao, 0) = 0 THEN " + x + ".codigo_fornecedor ELSE " + x + ".codigo_cliente END"
           " cod_cli_for, NVL(c.devolucao, 0) devolucao"
           "  FROM talvo_mat.nota_entrada ne, talvo_mat.nota_entrada ne2, talvo_mat.categoria_nota_entrada c"
           " WHERE c.sequencial_categoria_entrada = " + x + ".sequencial_categoria_entrada"
           "   AND ne2.nota_complemento = ne.nota_entrada AND ne2.serie_complemento = ne.serie"
           "   AND CASE WHEN :devolucao = 0 THEN " + x + ".codigo_fornecedor ELSE " + x + ".codigo_cliente END"
           " = :cli_for"
           "   AND " + y + ".sequencial_nota_entrada = :sequencial_nota_entrada"
           "   AND " + y + ".codigo_empresa = :empresa";
  };
  Q_NF_Complementar.Name = "Q_NF_Complementar";
  Q_NF_Complementar.SQL().SetText(complemento("ne2", "ne"));
  Q_NF_Origem.Name = "Q_NF_Origem";
  Q_NF_Origem.SQL().SetText(complemento("ne", "ne2"));
  Q_NF_Item.Name = "Q_NF_Item";
  // The invoice's totals get a _nota suffix because ie.* already brings columns of the item with
  // the same names, such as the accessory expenses. Without the aliases a lookup by name could
  // return the wrong one of the two.
  Q_NF_Item.SQL().SetText(
      "SELECT /*PRG #1757*/ ie.*, ne.codigo_indice, ne.data_emissao, ne.codigo_empresa,"
      "       ne.total_produtos total_produtos_nota, ne.descontos descontos_nota,"
      "       ne.despesas_acessorias despesas_acessorias_nota, ne.frete frete_nota"
      "  FROM talvo_mat.item_entrada ie, talvo_mat.nota_entrada ne"
      " WHERE ne.sequencial_nota_entrada = ie.sequencial_nota_entrada"
      "   AND ie.sequencial_nota_entrada = :sequencial_nota_entrada"
      "   AND ie.codigo_material = :codigo_material"
      " ORDER BY ie.sequencial_item_entrada");
  Q_VerificaOrdemServicoIndustrial.Name = "Q_VerificaOrdemServicoIndustrial";
  // Passing 0 as the service order accepts any order linked to the invoice; another number asks
  // whether that very order is linked. DISTINCT is needed because several purchase requests of one
  // process can name the same order.
  Q_VerificaOrdemServicoIndustrial.SQL().SetText(
      "SELECT /*PRG #1757*/ DISTINCT S.SEQUENCIAL_ORDEM_SERVICO"
      "  FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE E"
      " INNER JOIN TALVO_MAT.ORDEM_COMPRA O ON O.ID_ORDEM_COMPRA = E.ID_ORDEM_COMPRA"
      " INNER JOIN TALVO_MAT.PROCESSO_COMPRA P ON P.ID_PROCESSO_COMPRA = O.ID_PROCESSO_COMPRA"
      " INNER JOIN TALVO_MAT.SOLICITACAO_COMPRA S ON S.ID_PROCESSO_COMPRA = P.ID_PROCESSO_COMPRA"
      " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"
      "   AND S.SEQUENCIAL_ORDEM_SERVICO IS NOT NULL"
      "   AND (S.SEQUENCIAL_ORDEM_SERVICO = :sequencial_ordem_servico OR :sequencial_ordem_servico = 0)"
      " ORDER BY S.SEQUENCIAL_ORDEM_SERVICO");
  Q_Bem.Name = "Q_Bem";
  // The left joins keep an asset that has no category, brand, model, cost object or place, with
  // those descriptions null.
  Q_Bem.SQL().SetText(
      "SELECT /*PRG #1757*/ B.*, C.DESCRICAO DESCRICAO_CATEGORIA, MA.CODIGO_MARCA_BEM, MA.DESCRICAO DESCRICAO_MARCA,"
      "       MO.CODIGO_MODELO_BEM, MO.DESCRICAO DESCRICAO_MODELO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,"
      "       L.DESCRICAO DESCRICAO_LOCAL"
      "  FROM TALVO_FIS.BEM B"
      "  LEFT JOIN TALVO_FIS.CATEGORIA C ON C.ID_CATEGORIA = B.ID_CATEGORIA"
      "  LEFT JOIN TALVO_FIS.MARCA_BEM MA ON MA.ID_MARCA_BEM = B.ID_MARCA_BEM"
      "  LEFT JOIN TALVO_FIS.MODELO_BEM MO ON MO.ID_MODELO_BEM = B.ID_MODELO_BEM"
      "  LEFT JOIN TALVO_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = B.CODIGO_OBJETO_CUSTO"
      "  LEFT JOIN TALVO_FIS.LOCAL L ON L.ID_LOCAL = B.ID_LOCAL"
      " WHERE B.CODIGO_BEM = :CODIGO_BEM AND B.CODIGO_EMPRESA = :CODIGO_EMPRESA");  // codes repeat across companies
  Q_SeriePlaca.Name = "Q_SeriePlaca";
  // SEQ is the row's rank by id within the item, counted on each opening and not stored: ids 7, 9
  // and 12 show as 1, 2 and 3, and still run without a gap if 9 is gone.
  Q_SeriePlaca.SQL().SetText(
      "SELECT /*PRG #1757*/ (SELECT COUNT(1) FROM TALVO_MAT.ITEM_ENTRADA_BEM X"
      "                      WHERE X.SEQUENCIAL_ITEM_ENTRADA = IB.SEQUENCIAL_ITEM_ENTRADA"
      "                        AND X.ID_ITEM_ENTRADA_BEM <= IB.ID_ITEM_ENTRADA_BEM) SEQ,"
      "       IB.ID_ITEM_ENTRADA_BEM, IB.SEQUENCIAL_ITEM_ENTRADA, IB.ID_BEM, B.CODIGO_BEM, IB.NUMERO_SERIE,"
      "       IB.NUMERO_PLACA_REGISTRO"
      "  FROM TALVO_MAT.ITEM_ENTRADA_BEM IB LEFT JOIN TALVO_FIS.BEM B ON B.ID_BEM = IB.ID_BEM"
      " WHERE IB.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"
      " ORDER BY IB.ID_ITEM_ENTRADA_BEM");
  // An update is the one statement given here: the serial and plate rows are corrected through
  // this query, and no insert or delete is set beside it.
  UPD_SeriePlaca.ModifySQL.SetText(
      "UPDATE TALVO_MAT.ITEM_ENTRADA_BEM SET ID_ITEM_ENTRADA_BEM = :ID_ITEM_ENTRADA_BEM,"
      " SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA, ID_BEM = :ID_BEM, NUMERO_SERIE = :NUMERO_SERIE,"
      " NUMERO_PLACA_REGISTRO = :NUMERO_PLACA_REGISTRO WHERE ID_ITEM_ENTRADA_BEM = :OLD_ID_ITEM_ENTRADA_BEM");
  Q_SeriePlaca.SetUpdateObject(&UPD_SeriePlaca);
  Q_SeriePlaca.SetCachedUpdates(true);
  DS_SeriePlaca.SetDataSet(&Q_SeriePlaca);
  // Instalment n falls in the month of the acquisition plus n - 1.
  Q_CiapBem.Name = "Q_CiapBem";
  // N is the rank by instalment number, ties broken by id, so it runs 1, 2, 3 without gap or
  // repeat whatever the stored numbers are. With an acquisition on 15/11/2023, N = 3 adds two
  // months and gives ANO 2024 and MES 01. TOTAL_PARCELAS repeats the item's whole sum on each row,
  // so the sum can be read from any of them.
  Q_CiapBem.SQL().SetText(
      "SELECT /*PRG #1757*/ Y.ID_ITEM_ENTRADA_BEM_CIAP, Y.SEQUENCIAL_ITEM_ENTRADA, Y.NUMERO_PARCELA, Y.VALOR,"
      "       TO_CHAR(ADD_MONTHS(:DATA_AQUISICAO, CAST(Y.N AS INTEGER) - 1), 'YYYY') ANO,"
      "       TO_CHAR(ADD_MONTHS(:DATA_AQUISICAO, CAST(Y.N AS INTEGER) - 1), 'MM') MES, Y.TOTAL_PARCELAS"
      "  FROM (SELECT C.ID_ITEM_ENTRADA_BEM_CIAP, C.SEQUENCIAL_ITEM_ENTRADA, C.NUMERO_PARCELA, C.VALOR,"
      "               (SELECT COUNT(1) FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP X"
      "                 WHERE X.SEQUENCIAL_ITEM_ENTRADA = C.SEQUENCIAL_ITEM_ENTRADA"
      "                   AND (X.NUMERO_PARCELA < C.NUMERO_PARCELA OR (X.NUMERO_PARCELA = C.NUMERO_PARCELA"
      "                        AND X.ID_ITEM_ENTRADA_BEM_CIAP <= C.ID_ITEM_ENTRADA_BEM_CIAP))) N,"
      "               (SELECT SUM(T.VALOR) FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP T"
      "                 WHERE T.SEQUENCIAL_ITEM_ENTRADA = C.SEQUENCIAL_ITEM_ENTRADA) TOTAL_PARCELAS"
      "          FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP C"
      "         WHERE C.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA) Y"
      " ORDER BY Y.NUMERO_PARCELA, Y.ID_ITEM_ENTRADA_BEM_CIAP");
  // The value is the one column written back. Year, month and total are computed by the query and
  // have no stored column behind them.
  upd_CiapBem.ModifySQL.SetText(
      "update TALVO_MAT.ITEM_ENTRADA_BEM_CIAP\n"
      "set\n"
      "  VALOR = :VALOR\n"
      "where\n"
      "  ID_ITEM_ENTRADA_BEM_CIAP = :OLD_ID_ITEM_ENTRADA_BEM_CIAP");
  // ADD_MONTHS works on a date, so the parameter is typed before a value is given. The name occurs
  // twice in the SQL and is set once.
  Q_CiapBem.ParamByName("DATA_AQUISICAO").SetDataType(db::FieldType::Date);
  Q_CiapBem.SetUpdateObject(&upd_CiapBem);
  Q_CiapBem.SetCachedUpdates(true);
  DS_CiapBem.SetDataSet(&Q_CiapBem);
  Q_BaseCreditoCFOP.Name = "Q_BaseCreditoCFOP";
  Q_BaseCreditoCFOP.SQL().SetText("SELECT /*PRG# 6775*/" CFOP_CREDITO_PIS_COFINS);
  // An empty first choice, then the formats.
  Q_FormatoICMSSTRetido.Name = "Q_FormatoICMSSTRetido";
  Q_FormatoICMSSTRetido.SQL().SetText(
      "SELECT NULL CODIGO, '' DESCRICAO FROM DUAL"
      " UNION ALL"
      " SELECT CODIGO, DESCRICAO FROM TALVO_FIS.VW_FORMATO_ICMS_ST_RETIDO");
  DS_FormatoICMSSTRetido.SetDataSet(&Q_FormatoICMSSTRetido);
  Q_Categoria.Name = "Q_Categoria";
  Q_Categoria.SQL().SetText(
      "select /*PRG #1757*/ solicitar_boletim_ocorrencia,"
      " nota_complemento, importacao, NOTA_TRANSFERENCIA_ICMS, NVL(POSSUI_REGIME_ESPECIAL, 0) POSSUI_REGIME_ESPECIAL,"
      " NVL(objeto_custo_item_nota_entrada, 0) objeto_custo_item_nota_entrada,"
      " NVL(utiliza_quantidade_caixa, 0) utiliza_quantidade_caixa, NVL(controle_patrimonial, 0) controle_patrimonial,"
      " operacao_controle_patrimonial"
      " from talvo_mat.categoria_nota_entrada where sequencial_categoria_entrada = :sequencial_categoria_entrada");
  Q_TotalLote.Name = "Q_TotalLote";
  // The aggregate returns one row even without batches, with 0 through NVL. FormCloseItem
  // therefore counts the rows separately, to tell an item without batches from one whose batches
  // add up to 0.
  Q_TotalLote.SQL().SetText(
      "SELECT /*PRG #1757*/ NVL(SUM(QUANTIDADE), 0) QUANTIDADE FROM TALVO_MAT.LOTE_VALIDADE"
      " WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA");
  Q_ValidaNotaAlmoxarifado.Name = "Q_ValidaNotaAlmoxarifado";
  Q_ValidaNotaAlmoxarifado.SQL().SetText(
      "SELECT IRP.ID_RECEPCAO_PRODUTO, IRP.CODIGO_ALMOXARIFADO ALMOXARIFADO_RECEPCAO, NE.SEQUENCIAL_NOTA_ENTRADA,"
      "       NE.NOTA_ENTRADA, NE.SERIE, NE.CODIGO_EMPRESA, NE.CODIGO_FORNECEDOR, NE.DATA_EMISSAO,"
      "       IE.CODIGO_MATERIAL, ALM.NOME NOME_ALMOXARIFADO"
      "  FROM TALVO_VEN.ITEM_RECEPCAO_PRODUTO IRP, TALVO_MAT.NOTA_ENTRADA NE, TALVO_MAT.ITEM_ENTRADA IE,"
      "       TALVO_MAT.ALMOXARIFADO ALM"
      " WHERE NE.CODIGO_EMPRESA = :CODIGO_EMPRESA"
      "   AND NE.SEQUENCIAL_NOTA_ENTRADA = IE.SEQUENCIAL_NOTA_ENTRADA"
      "   AND IRP.CODIGO_ALMOXARIFADO = IE.CODIGO_ALMOXARIFADO"
      "   AND IRP.CODIGO_ALMOXARIFADO = ALM.CODIGO_ALMOXARIFADO"
      "   AND NE.NOTA_ENTRADA = :NOTA_ENTRADA"
      "   AND NE.SERIE = :SERIE"
      "   AND NE.CODIGO_FORNECEDOR = :ENTIDADE"
      " ORDER BY IRP.ID_ITEM_RECEPCAO_PRODUTO");

  // The order matters: CriaImpostos hangs its pages in the GroupBox1 that CriaSuperior creates,
  // and the lower PageControl1, aligned to the client area, takes the height that Panel1 leaves
  // below itself.
  CriaSuperior();
  CriaImpostos();
  CriaInferior();
  CriaDistribuicao();
  LigaEntradas();
  OnShow = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::FormShowItem);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormCloseItem(s, a); };
  // The button and its menu entry share a handler. These assignments replace the handlers of the
  // inherited buttons with versions that do the item's own checks and then call the base method
  // themselves.
  B_Grava->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::B_GravaClickItem);
  Grava1->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::B_GravaClickItem);
  B_Novo->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::B_NovoClickItem);
  Novo1->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::B_NovoClickItem);
  B_Sair->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::B_SairClickItem);
  Sair1->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::B_SairClickItem);
}

namespace {

using tela_item::Montador;

}  // namespace

// Montador creates each control inside its current parent, m.pai. The parent is switched whenever
// the code moves on to another panel, so a control added in the wrong place lands in the panel
// chosen last. The positions are relative to that parent.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaSuperior() {
  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetAlign(ui::Align::Top);
  Panel1->SetHeight(440);
  pnlCodigo = new ui::Panel(this, "pnlCodigo", Panel1);
  pnlCodigo->SetAlign(ui::Align::Top);
  pnlCodigo->SetHeight(96);
  pnlCodigoProduto = new ui::Panel(this, "pnlCodigoProduto", pnlCodigo);
  pnlCodigoProduto->SetBounds(0, 0, 470, 48);
  Montador m{this, pnlCodigoProduto};
  m.Rotulo("lblCodigoProduto", "Código Produto", 8, 4);
  DBEdit1 = m.Edit("DBEdit1", 8, 20, 70);
  b_fornecedor = m.Botao("b_fornecedor", 80, 20, "Pesquisa pelo código do fornecedor");
  DBEdit_NomeMaterial = m.Leitura("DBEdit_NomeMaterial", 106, 20, 356);
  pnlNotaSaida = new ui::Panel(this, "pnlNotaSaida", pnlCodigo);
  pnlNotaSaida->SetBounds(470, 0, 130, 48);
  m.pai = pnlNotaSaida;
  m.Rotulo("lblNotaRemessa", "Nota Remessa", 4, 4);
  edtNotaRemessa = m.Edit("edtNotaRemessa", 4, 20, 96);
  btnNotaRemessa = m.Botao("btnNotaRemessa", 102, 20, "Notas de remessa para armazenagem do fornecedor");
  pnlFabricante = new ui::Panel(this, "pnlFabricante", pnlCodigo);
  pnlFabricante->SetBounds(600, 0, 150, 48);
  m.pai = pnlFabricante;
  m.Rotulo("lblFabricante", "Código Fabricante", 4, 4);
  Edit1 = new ui::Edit(this, "Edit1", pnlFabricante);
  Edit1->SetBounds(4, 20, 140, 21);
  pnlAplicacaoDireta = new ui::Panel(this, "pnlAplicacaoDireta", pnlCodigo);
  pnlAplicacaoDireta->SetBounds(750, 0, 130, 48);
  m.pai = pnlAplicacaoDireta;
  cbTipoAplicacao = m.Caixa("cbTipoAplicacao", "Aplicação Direta", 4, 22, 120);
  m.pai = pnlCodigo;
  DBMemo1 = new ui::DBMemo(this, "DBMemo1", pnlCodigo);
  DBMemo1->SetBounds(8, 50, 960, 42);

  pnlValores = new ui::Panel(this, "pnlValores", Panel1);
  pnlValores->SetAlign(ui::Align::Top);
  pnlValores->SetHeight(100);
  m.pai = pnlValores;
  m.Rotulo("lblAlmoxarifado", "Almoxarifado", 8, 2);
  DBEdit11 = m.Edit("DBEdit11", 8, 18, 60);
  b_almoxarifado = m.Botao("b_almoxarifado", 70, 18, "Almoxarifados da empresa com o material");
  DBEdit_NomeAlmoxarifado = m.Leitura("DBEdit_NomeAlmoxarifado", 94, 18, 220);
  lblQuantidadeCaixa = m.Rotulo("lblQuantidadeCaixa", "Quantidade Caixas / Peças", 324, 2, 150);
  DBEdit19 = m.Edit("DBEdit19", 324, 18, 100);
  // Hidden until FormShowItem has read the category: step 22 shows label and input when the
  // category works with boxes, and step 34 hides them again when the stock quantity is typed.
  lblQuantidadeCaixa->SetVisible(false);
  DBEdit19->SetVisible(false);
  m.Rotulo("lblQuantidadeCompra", "Quantidade Compra", 432, 2, 114);
  DBEdit13 = m.Edit("DBEdit13", 432, 18, 100);
  m.Rotulo("lblUnidade", "Unidade", 548, 2, 112);
  DBLookupComboBox1 = new ui::DBLookupComboBox(this, "DBLookupComboBox1", pnlValores);
  DBLookupComboBox1->SetBounds(548, 18, 114, 21);
  m.Rotulo("lblQuantidadeEstoque", "Quantidade Estoque", 668, 2);
  DBTxtQdtEstoque = m.Leitura("DBTxtQdtEstoque", 668, 18, 100);
  DBTxtDescUnidadeEntrada = m.Leitura("DBTxtDescUnidadeEntrada", 772, 18, 120);
  m.Rotulo("lblValorUnitario", "Valor Unitário", 8, 46);
  DBEdit3 = m.Edit("DBEdit3", 8, 62, 100);
  m.Rotulo("lblPercentualDesconto", "%", 116, 46, 40);
  DBEdit12 = m.Edit("DBEdit12", 116, 62, 50);
  m.Rotulo("lblValorDesconto", "Desconto", 172, 46);
  DBEdit17 = m.Edit("DBEdit17", 172, 62, 90);
  m.Rotulo("lblValorTotal", "Valor Total", 270, 46);
  DBEdit14 = m.Edit("DBEdit14", 270, 62, 110);
  m.Rotulo("lblValorIpi", "Valor IPI", 388, 46);
  DBEdit15 = m.Edit("DBEdit15", 388, 62, 90);
  m.Rotulo("lblValorFrete", "Valor Frete", 486, 46);
  DBEdit46 = m.Edit("DBEdit46", 486, 62, 90);
  m.Rotulo("lblDespesas", "Despesas Acessórias", 584, 46, 116);
  DBTxtDespesas = m.Leitura("DBTxtDespesas", 584, 62, 110);
  m.Rotulo("lblDescontoNota", "Desconto Nota", 702, 46);
  DBTxtDescontoNota = m.Leitura("DBTxtDescontoNota", 702, 62, 110);

  auto* inferior = new ui::Panel(this, "pnlTributacao", Panel1);
  inferior->SetAlign(ui::Align::Client);
  grpEstoque = new ui::GroupBox(this, "grpEstoque", inferior);
  grpEstoque->SetCaption("Estoque");
  grpEstoque->SetBounds(8, 0, 200, 236);
  m.pai = grpEstoque;
  Label10 = m.Rotulo("Label10", "Custo Médio Unitário", 8, 68);
  DBEdit10 = m.Edit("DBEdit10", 8, 84, 130);
  // The unit cost is a result, not an input. AtualizaValorUnitario writes its field, and the
  // callers refresh this control afterwards.
  DBEdit10->SetEnabled(false);
  DBEdit10->SetColor(kMenu);
  cbIcms = m.Caixa("cbIcms", "ICMS (-)", 8, 112);
  cbIpi = m.Caixa("cbIpi", "IPI (-)", 8, 132);
  cbPis = m.Caixa("cbPis", "PIS (-)", 8, 152);
  cbCofins = m.Caixa("cbCofins", "COFINS (-)", 8, 172);
  CBICMSST = m.Caixa("CBICMSST", "ICMS ST (+)", 100, 112, 96);
  cbxDifAliquota = m.Caixa("cbxDifAliquota", "DIF (+)", 100, 132, 96);
  // A credit ticked or unticked by the clerk: the unit cost at which the material enters stock follows.
  for (ui::DBCheckBox* caixa : {cbIcms, cbIpi, cbPis, cbCofins, CBICMSST, cbxDifAliquota})
    caixa->OnClick = [this, caixa](ui::Component*) {
      // The focus test tells a click of the clerk from a change made while data is loaded or
      // refreshed; without it, showing an item would recompute its cost. For cbxDifAliquota this
      // handler does not last, because CriaAbasDifalIva assigns another one later.
      if (!MainTable || !Nota() || !Editando() || !caixa->Widget()->hasFocus()) return;
      // The flag goes into the field at once, since the cost is calculated from the dataset and
      // not from the control. Otherwise the next line would still work with the state before the
      // click.
      if (ui::FieldLink* f = caixa->Field()) f->SetText(caixa->Checked() ? caixa->ValueChecked : caixa->ValueUnchecked);
      AtualizaValorUnitario(*MainTable);
      DBEdit10->Refresh();
    };
  GroupBox1 = new ui::GroupBox(this, "GroupBox1", inferior);
  GroupBox1->SetCaption("Tributação");
  GroupBox1->SetBounds(214, 0, 756, 236);
  btnVisualizaRegrasImpostos = new ui::SpeedButton(this, "btnVisualizaRegrasImpostos", GroupBox1);
  btnVisualizaRegrasImpostos->SetCaption("?");
  btnVisualizaRegrasImpostos->SetHint("Visualizar Regras de Impostos");
  btnVisualizaRegrasImpostos->SetBounds(726, 0, 22, 18);
  btnVisualizaRegrasImpostos->SetVisible(false);
  cbNaoConsideraDesconto = new ui::DBCheckBox(this, "cbNaoConsideraDesconto", GroupBox1);
  cbNaoConsideraDesconto->SetCaption("Não Considerar Desconto nos Impostos");
  cbNaoConsideraDesconto->SetBounds(470, 0, 250, 18);

  // A starting value. Step 17 of FormShowItem chooses again at each opening, by which of the
  // inputs are enabled.
  FirstTabField = DBEdit1;
  DBEdit11->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11Exit);
  b_almoxarifado->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_almoxarifadoClick);
  // F3 does what the lookup button does, and does nothing while the button is disabled, so the key
  // offers no way round a locked warehouse.
  DBEdit11->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && b_almoxarifado->Enabled()) b_almoxarifado->Click();
  };
  edtNotaRemessa->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaExit);
  btnNotaRemessa->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::btnNotaRemessaClick);
  edtNotaRemessa->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3) btnNotaRemessa->Click();
  };
  DBEdit1->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1Exit);
  DBEdit3->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit3Exit);
  DBEdit12->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit12Exit);
  DBEdit13->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Exit);
  DBEdit14->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit14Exit);
  DBEdit15->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit15Exit);
  DBEdit17->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit17Exit);
  // Another unit is another factor: the stock quantity follows as when the quantity is left.
  DBLookupComboBox1->OnExit = [this](ui::Component* s) {
    // Moves the chosen entry into the field first; the comparison on the next line reads the field
    // and would otherwise see the previous unit.
    DBLookupComboBox1->UpdateRecord();
    // Tabbing through an unchanged unit recomputes nothing. On a change the remembered unit is
    // replaced before the quantity's exit runs, so a second exit with the same unit does nothing
    // more.
    if (MainTable && Texto(MainTable, "CODIGO_UNIDADE_MEDIDA") != UNIDADE_MEDIDA_OLD) {
      UNIDADE_MEDIDA_OLD = Texto(MainTable, "CODIGO_UNIDADE_MEDIDA");
      DBEdit13Exit(s);
    }
  };
}

// One page per tax inside GroupBox1, with the inputs as children of their page. Which pages are
// seen is decided at each opening: step 4 of FormShowItem swaps the Brazilian pages for IVA, and
// HabilitaAbaDifal rules the DIFAL page.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaImpostos() {
  PageControl4 = new ui::PageControl(this, "PageControl4", GroupBox1);
  PageControl4->SetBounds(6, 18, 744, 212);
  // Takes the member pointer by reference, so the created page is stored in the member itself.
  auto aba = [this](ui::TabSheet*& t, const char* nome, const char* titulo) {
    t = new ui::TabSheet(this, nome, PageControl4);
    t->SetCaption(titulo);
  };
  aba(TabSheet10, "TabSheet10", "ICMS");
  aba(TSICMSST, "TSICMSST", "ICMS ST");
  aba(TabSheet12, "TabSheet12", "IPI");
  aba(TabSheet13, "TabSheet13", "PIS/COFINS");
  aba(TabSheet14, "TabSheet14", "ISS");
  aba(TabIVA, "TabIVA", "IVA");
  aba(tbDifal, "tbDifal", "DIFAL");
  aba(tbPrevidencia, "tbPrevidencia", "Previdência");

  Montador m{this, TabSheet10->Widget()};
  m.Rotulo("lblCfop", "CFOP", 8, 4);
  DBEdit18 = m.Edit("DBEdit18", 8, 20, 60);
  b_cfop = m.Botao("b_cfop", 70, 20, "Naturezas de operação");
  DBEdit_DescCfop = m.Leitura("DBEdit_DescCfop", 94, 20, 250);
  m.Rotulo("lblSituacao", "Sit. Tributária ICMS", 352, 4);
  DBEdit20 = m.Edit("DBEdit20", 352, 20, 50);
  b_STributaria = m.Botao("b_STributaria", 404, 20, "Situações tributárias de ICMS");
  DBEdit_DescSituacao = m.Leitura("DBEdit_DescSituacao", 428, 20, 300);
  m.Rotulo("lblBaseIcms", "Base Cálculo", 8, 46);
  DBEdit_BaseIcms = m.Edit("DBEdit_BaseIcms", 8, 62, 100);
  m.Rotulo("lblAliquotaIcms", "% ICMS", 116, 46, 60);
  DBEdit4 = m.Edit("DBEdit4", 116, 62, 60);
  m.Rotulo("lblReducao", "% Redução", 184, 46, 70);
  DBEdit16 = m.Edit("DBEdit16", 184, 62, 70);
  m.Rotulo("lblDiferido", "% Diferido", 262, 46, 70);
  edtIcmsDiferido = m.Edit("edtIcmsDiferido", 262, 62, 70);
  m.Rotulo("lblValorIcms", "Valor ICMS", 340, 46);
  DBEdit_ValorIcms = m.Edit("DBEdit_ValorIcms", 340, 62, 100);
  m.Rotulo("lblIcmsDestacado", "ICMS Destacado NF-e", 448, 46, 128);
  Edt_ValorIcmsDestacadoNfe = m.Edit("Edt_ValorIcmsDestacadoNfe", 448, 62, 110);
  chkLiberadaBaseICMS = m.Caixa("chkLiberadaBaseICMS", "Liberar Base", 582, 54);
  chkLiberadoICMS = m.Caixa("chkLiberadoICMS", "Liberar ICMS", 582, 72);
  chkLiberadaBaseICMS->SetHint("Alterar o valor da base de cálculo");
  grpDiferencialAliquota = new ui::GroupBox(this, "grpDiferencialAliquota", TabSheet10->Widget());
  grpDiferencialAliquota->SetCaption("Diferencial de Alíquota");
  grpDiferencialAliquota->SetBounds(4, 82, 432, 50);
  m.pai = grpDiferencialAliquota;
  // Short captions, the full ones as hints.
  const struct {
    ui::DBEdit** edit;
    const char* nome;
    const char* rotulo;
    const char* dica;
  } difal[] = {{&Edt_AliquotaEstadoOrigem, "Edt_AliquotaEstadoOrigem", "Alíq. Origem", "Alíquota Origem"},
               {&DBEdit37, "DBEdit37", "Alíq. Interna", "Aliq. ICMS Interno"},
               {&DBEdit45, "DBEdit45", "Diferencial", "Diferencial Aliquota"},
               {&DBEditBASEDIFERENCIAL, "DBEditBASEDIFERENCIAL", "Base Cálculo", "Base Cálculo"},
               {&Edt_ValorDiferencialAliquota, "Edt_ValorDiferencialAliquota", "Valor DIFAL", "Valor Dif. Alíquota"}};
  // The boxes are 78 wide and start every 84 units: 6, 90, 174, 258 and 342. The last ends at 420,
  // inside the group's width of 432, so a sixth would not fit.
  int x = 6;
  for (const auto& d : difal) {
    m.Rotulo((std::string("lbl") + d.nome).c_str(), d.rotulo, x, 13, 80);
    *d.edit = m.Edit(d.nome, x, 27, 78);
    (*d.edit)->SetHint(d.dica);
    x += 84;
  }
  // The DIFAL value is a result: read-only and skipped by the Tab key. FormShowItem also disables
  // it at step 37.
  Edt_ValorDiferencialAliquota->SetReadOnly(true);
  Edt_ValorDiferencialAliquota->SetTabStop(false);
  // The DIFAL base typed by hand, beside its caption.
  CKLIBERABASEDIF = m.Caixa("CKLIBERABASEDIF", "", 327, 11, 16);
  CKLIBERABASEDIF->SetHint("Alterar o valor da base de cálculo diferencial aliquota");
  // The handler is called by FormShowItem as well, so the base is locked or freed by the stored
  // flag when an item opens and not just on a click.
  CKLIBERABASEDIF->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::CKLIBERABASEDIFClick);
  grpDesoneracao = new ui::GroupBox(this, "grpDesoneracao", TabSheet10->Widget());
  grpDesoneracao->SetCaption("Desoneração");
  grpDesoneracao->SetBounds(440, 82, 292, 50);
  m.pai = grpDesoneracao;
  m.Rotulo("lblAliquotaDesoneracao", "Alíquota", 6, 13, 56);
  Edt_AliquotaDesoneracao = m.Edit("Edt_AliquotaDesoneracao", 6, 27, 54);
  Edt_AliquotaDesoneracao->SetHint("Alíq. Desoneração");
  m.Rotulo("lblValorDesoneracao", "Valor", 64, 13, 80);
  Edt_ValorDesoneracao = m.Edit("Edt_ValorDesoneracao", 64, 27, 80);
  Edt_ValorDesoneracao->SetHint("Valor Desoneração");
  m.Rotulo("lblMotivoDesoneracao", "Motivo", 148, 13, 44);
  edtMotivoDesoneracao = m.Leitura("edtMotivoDesoneracao", 148, 27, 40);
  chkLiberadaValorDesoneracao = m.Caixa("chkLiberadaValorDesoneracao", "Liberar", 196, 29, 90);
  chkLiberadaValorDesoneracao->SetHint("Alterar o valor da Desoneração");
  m.pai = TabSheet10->Widget();
  GPObsIcms = new ui::GroupBox(this, "GPObsIcms", TabSheet10->Widget());
  GPObsIcms->SetCaption("Observação nos Livros");
  GPObsIcms->SetBounds(8, 132, 724, 50);
  m.pai = GPObsIcms;
  dbCheckImprimeObsLivros = m.Caixa("dbCheckImprimeObsLivros", "Imprime na OBS. dos Livros", 6, 22, 180);
  m.Rotulo("lblCSTOBS", "CST Nota", 186, 24, 52);
  DBEditCSTOBS = m.Edit("DBEditCSTOBS", 242, 20, 34);
  b_cst_obsicms = m.Botao("b_cst_obsicms", 278, 20, "Situação tributária impressa nos livros");
  DBEditObsAliq = m.Edit("DBEditObsAliq", 304, 20, 40);
  DBEditObsAliqRed = m.Edit("DBEditObsAliqRed", 348, 20, 40);
  DBEditObsBase = m.Edit("DBEditObsBase", 392, 20, 64);
  DBEditObsValor = m.Edit("DBEditObsValor", 460, 20, 64);
  ckbBaseICMSPauta = new ui::CheckBox(this, "ckbBaseICMSPauta", GPObsIcms->Widget());
  ckbBaseICMSPauta->SetCaption("Base ICMS Calculada com Pauta");
  ckbBaseICMSPauta->SetBounds(528, 22, 194, 18);

  m.pai = TSICMSST->Widget();
  m.Rotulo("lblBaseIcmsSt", "Base ICMS ST", 8, 4);
  DBEdit_BaseIcmsSt = m.Edit("DBEdit_BaseIcmsSt", 8, 20, 100);
  m.Rotulo("lblAliquotaIcmsSt", "% ICMS ST", 116, 4, 80);
  DbEdtAliquotaAproveitamentoICMSST = m.Edit("DbEdtAliquotaAproveitamentoICMSST", 116, 20, 70);
  m.Rotulo("lblReducaoIcmsSt", "% Redução ST", 194, 4, 90);
  DbEdtAliquotaRedAproveitamentoICMSST = m.Edit("DbEdtAliquotaRedAproveitamentoICMSST", 194, 20, 70);
  m.Rotulo("lblValorIcmsSt", "Valor ICMS ST", 272, 4);
  DBEdit_ValorIcmsSt = m.Edit("DBEdit_ValorIcmsSt", 272, 20, 100);
  ckbBaseICMSSTPauta = new ui::CheckBox(this, "ckbBaseICMSSTPauta", TSICMSST->Widget());
  ckbBaseICMSSTPauta->SetCaption("Base ICMS ST Calculada com Pauta");
  ckbBaseICMSSTPauta->SetBounds(384, 22, 230, 18);
  m.Rotulo("lblFormatoSt", "Formato ST Retido", 8, 48);
  DBLCBFormatoICMSST = new ui::DBLookupComboBox(this, "DBLCBFormatoICMSST", TSICMSST->Widget());
  DBLCBFormatoICMSST->SetBounds(8, 64, 180, 21);
  DBLCBFormatoICMSST->SetList({{"1", "1 - Base e alíquota"}, {"2", "2 - Valor retido"}});
  m.Rotulo("lblValorStRetido", "Valor ST Retido", 196, 48);
  DBEdit_ValorIcmsStRetido = m.Edit("DBEdit_ValorIcmsStRetido", 196, 64, 100);

  m.pai = TabSheet12->Widget();
  m.Rotulo("lblSituacaoIpi", "Sit. Tributária", 8, 4);
  DBEdit38 = m.Edit("DBEdit38", 8, 20, 50);
  SpeedButton11 = m.Botao("SpeedButton11", 60, 20, "Situações tributárias de IPI");
  DBEdit_DescSituacaoIpi = m.Leitura("DBEdit_DescSituacaoIpi", 84, 20, 300);
  m.Rotulo("lblBaseIpi", "Base Cálculo IPI", 8, 46);
  DBEdit_BaseIpi = m.Edit("DBEdit_BaseIpi", 8, 62, 100);
  m.Rotulo("lblAliquotaIpi", "% IPI", 116, 46, 60);
  DBEdit5 = m.Edit("DBEdit5", 116, 62, 60);
  m.Rotulo("lblValorIpiNfe", "Valor IPI", 184, 46);
  DBEdit_ValorIpiNfe = m.Edit("DBEdit_ValorIpiNfe", 184, 62, 100);
  chkLiberadoIPI = m.Caixa("chkLiberadoIPI", "Liberar IPI", 292, 64);

  m.pai = TabSheet13->Widget();
  m.Rotulo("lblSituacaoPis", "Situação PIS/COFINS", 8, 4);
  DBEdit51 = m.Edit("DBEdit51", 8, 20, 50);
  b_sit_pis_cofins = m.Botao("b_sit_pis_cofins", 60, 20, "Situações tributárias de PIS/COFINS");
  DBEdit_DescSituacaoPis = m.Leitura("DBEdit_DescSituacaoPis", 84, 20, 280);
  m.Rotulo("lblBaseCredito", "Base Crédito", 372, 4, 90);
  DBEdit49 = m.Edit("DBEdit49", 372, 20, 50);
  b_base_credito = m.Botao("b_base_credito", 424, 20, "Bases de crédito");
  m.Rotulo("lblTipoCredito", "Tipo Crédito", 456, 4, 90);
  DBEdit50 = m.Edit("DBEdit50", 456, 20, 50);
  b_tipo_credito = m.Botao("b_tipo_credito", 508, 20, "Tipos de crédito");
  // Despite its name this control is a check box, and Liga binds it in the table of boxes, not
  // among the edits.
  DBEdit55 = m.Caixa("DBEdit55", "Crédito Presumido", 540, 22, 130);
  m.Rotulo("lblBasePis", "Base PIS", 8, 46);
  DBEdit_BasePis = m.Edit("DBEdit_BasePis", 8, 62, 100);
  m.Rotulo("lblAliquotaPis", "% PIS", 116, 46, 60);
  DBEdit53 = m.Edit("DBEdit53", 116, 62, 60);
  m.Rotulo("lblValorPis", "Valor PIS", 184, 46);
  DBEdit_ValorPis = m.Edit("DBEdit_ValorPis", 184, 62, 100);
  chkLiberadoPIS = m.Caixa("chkLiberadoPIS", "Liberar PIS", 292, 64);
  m.Rotulo("lblBaseCofins", "Base COFINS", 8, 90);
  DBEdit_BaseCofins = m.Edit("DBEdit_BaseCofins", 8, 106, 100);
  m.Rotulo("lblAliquotaCofins", "% COFINS", 116, 90, 60);
  DBEdit54 = m.Edit("DBEdit54", 116, 106, 60);
  m.Rotulo("lblValorCofins", "Valor COFINS", 184, 90);
  DBEdit_ValorCofins = m.Edit("DBEdit_ValorCofins", 184, 106, 100);
  chkLiberadoCOFINS = m.Caixa("chkLiberadoCOFINS", "Liberar COFINS", 292, 108);

  m.pai = TabSheet14->Widget();
  m.Rotulo("lblBaseIss", "Base ISS", 8, 4);
  DBEdit_BaseIss = m.Edit("DBEdit_BaseIss", 8, 20, 100);
  m.Rotulo("lblAliquotaIss", "% ISS", 116, 4, 60);
  DBEdit_AliquotaIss = m.Edit("DBEdit_AliquotaIss", 116, 20, 60);
  m.Rotulo("lblValorIss", "Valor ISS", 184, 4);
  DBEdit_ValorIss = m.Edit("DBEdit_ValorIss", 184, 20, 100);
  chkLiberadoISS = m.Caixa("chkLiberadoISS", "Liberar ISS", 292, 22);
  m.pai = tbPrevidencia->Widget();
  chkPossuiContribuicao = m.Caixa("chkPossuiContribuicao", "Possui Retenção da Contribuição Previdenciária", 8, 4, 320);
  chkPossuiContribuicao->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::chkPossuiContribuicaoClick);
  m.Rotulo("lblTipoImposto", "Tipo Imposto", 340, 4, 90);
  edtTipoImposto = m.Edit("edtTipoImposto", 430, 2, 60);
  m.Rotulo("lblTipoServico", "Tipo Serviço", 500, 4, 90);
  edtTipoServico = m.Edit("edtTipoServico", 590, 2, 90);
  pgctrlPrevidRetencoes = new ui::PageControl(this, "pgctrlPrevidRetencoes", tbPrevidencia->Widget());
  pgctrlPrevidRetencoes->SetBounds(8, 28, 720, 150);
  tbPrincipal = new ui::TabSheet(this, "tbPrincipal", pgctrlPrevidRetencoes);
  tbPrincipal->SetCaption("Retenção Principal");
  tbAdicional = new ui::TabSheet(this, "tbAdicional", pgctrlPrevidRetencoes);
  tbAdicional->SetCaption("Retenção Adicional");
  m.pai = tbPrincipal->Widget();
  lblPrevProcessoPrincipal = m.Rotulo("lblPrevProcessoPrincipal", "Processo", 8, 8, 90);
  chkLiberaRetencaoPrincipal = m.Caixa("chkLiberaRetencaoPrincipal", "Liberar Retenção", 8, 30, 140);
  m.pai = tbAdicional->Widget();
  lblPrevProcessoAdicional = m.Rotulo("lblPrevProcessoAdicional", "Processo", 8, 8, 90);
  chkLiberaRetencaoAdicional = m.Caixa("chkLiberaRetencaoAdicional", "Liberar Retenção", 8, 30, 140);
  pgctrlPrevidRetencoes->SetActivePage(tbPrincipal);
  CriaPrevidencia();

  // Has to follow the pages above: it fills tbDifal and TabIVA and gives handlers to the relief
  // and origin-rate inputs created earlier in this method.
  CriaAbasDifalIva();
  PageControl4->SetActivePage(TabSheet10);
}

// Fills the DIFAL and IVA pages, then attaches handlers to inputs that CriaSuperior and
// CriaImpostos already created. A null member here would mean that the order of the Cria methods
// was changed.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaAbasDifalIva() {
  using T = TF_Nota_Entrada_Detalhe_Item_Novo;
  Montador m{this, tbDifal->Widget()};
  const struct {
    ui::DBEdit** edit;
    const char* nome;
    const char* rotulo;
  } difal[] = {{&edtDifaBaseCalcUFTermino, "edtDifaBaseCalcUFTermino", "Base Calc. UF Término"},
               {&edtDifaAliquotaUFDestino, "edtDifaAliquotaUFDestino", "Alíquota UF Término"},
               {&edtDifaAliquotaInterEstadual, "edtDifaAliquotaInterEstadual", "Alíquota InterEstadual"},
               {&edtDifaPercentualPartilha, "edtDifaPercentualPartilha", "Percentual Partilha"},
               {&edtAliquotaReducaoUfDest, "edtAliquotaReducaoUfDest", "Alíq. Redução UF Término"},
               {&edtDifaValorICMSInicio, "edtDifaValorICMSInicio", "Valor ICMS Início"},
               {&edtDifaValorICMSDestino, "edtDifaValorICMSDestino", "Valor ICMS Término"},
               {&edtDifaPercentualPobreza, "edtDifaPercentualPobreza", "% Combate Pobreza"},
               {&edtDifaValorCombatePobreza, "edtDifaValorCombatePobreza", "Valor Combate Pobreza"}};
  for (int i = 0; i < 9; ++i) {
    // Five boxes per row, 144 apart. Index 6 gives 8 + 1 * 144 = 152 across and the second row at
    // 50; the button at 584 takes the free fifth place of that row.
    const int x = 8 + (i % 5) * 144, y = i < 5 ? 4 : 50;
    m.Rotulo((std::string("lbl") + difal[i].nome).c_str(), difal[i].rotulo, x, y, 142);
    *difal[i].edit = m.Edit(difal[i].nome, x, y + 16, 134);
  }
  btnCalculoDifal = new ui::Button(this, "btnCalculoDifal", tbDifal->Widget());
  btnCalculoDifal->SetCaption("Calcular");
  btnCalculoDifal->SetBounds(584, 64, 134, 25);
  btnCalculoDifal->OnClick = ui::Handler(this, &T::btnCalculoDifalClick);
  edtDifaValorCombatePobreza->OnExit = ui::Handler(this, &T::edtDifaValorCombatePobrezaExit);
  // The "DIFAL" tab shown puts the clerk on its base (after what the tab change itself does).
  ui::NotifyEvent mudancaAba = PageControl4->OnChange;
  // The handler found in place is captured by value and called first. Assigning without it would
  // lose what the page control already did on a change. The added part acts just when the DIFAL
  // page has become the active one.
  PageControl4->OnChange = [this, mudancaAba](ui::Component* s) {
    if (mudancaAba) mudancaAba(s);
    if (PageControl4->ActivePage() == tbDifal) tbDifalShow(tbDifal);
  };

  m.pai = TabIVA->Widget();
  m.Rotulo("lblRubro", "Rubro", 8, 4, 60);
  DBEditRubro = m.Edit("DBEditRubro", 8, 20, 60);
  B_Rubro = m.Botao("B_Rubro", 70, 20, "Rubros");
  DBText20 = m.Leitura("DBText20", 96, 20, 360);
  m.Rotulo("lblAliquotaIVA", "Alíquota", 8, 46, 60);
  DBEditAliquotaIVA = m.Edit("DBEditAliquotaIVA", 8, 62, 60);
  m.Rotulo("lblPercentualIVA", "%", 70, 65, 12);
  m.Rotulo("lblBaseIVA", "Base Cálculo", 88, 46, 110);
  DBEditBaseIVA = m.Edit("DBEditBaseIVA", 88, 62, 110);
  m.Rotulo("lblImpostoIVA", "Valor Imposto", 206, 46, 110);
  DBEditImpostoIVA = m.Edit("DBEditImpostoIVA", 206, 62, 110);
  m.Rotulo("lblInciso", "Inciso", 324, 46, 80);
  DBEditInciso = m.Edit("DBEditInciso", 324, 62, 80);
  m.Rotulo("lblCasilla", "Casilla", 412, 46, 80);
  DBEditCasilla = m.Edit("DBEditCasilla", 412, 62, 80);
  B_Rubro->OnClick = ui::Handler(this, &T::B_RubroClick);
  DBEditRubro->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && B_Rubro->Enabled()) B_Rubro->Click();
  };
  DBEditRubro->OnEnter = ui::Handler(this, &T::DBEditRubroEnter);
  DBEditRubro->OnExit = ui::Handler(this, &T::DBEditRubroExit);
  DBEditAliquotaIVA->OnEnter = ui::Handler(this, &T::DBEditAliquotaIVAEnter);
  DBEditAliquotaIVA->OnExit = ui::Handler(this, &T::DBEditAliquotaIVAExit);
  DBEditBaseIVA->OnEnter = ui::Handler(this, &T::DBEditBaseIVAEnter);
  DBEditBaseIVA->OnExit = ui::Handler(this, &T::DBEditBaseIVAExit);
  DBEditImpostoIVA->OnEnter = ui::Handler(this, &T::DBEditImpostoIVAEnter);
  DBEditImpostoIVA->OnExit = ui::Handler(this, &T::DBEditImpostoIVAExit);

  Edt_AliquotaDesoneracao->OnEnter = ui::Handler(this, &T::Edt_AliquotaDesoneracaoEnter);
  Edt_AliquotaDesoneracao->OnExit = ui::Handler(this, &T::Edt_AliquotaDesoneracaoExit);
  Edt_AliquotaEstadoOrigem->OnEnter = ui::Handler(this, &T::Edt_AliquotaEstadoOrigemEnter);
  Edt_AliquotaEstadoOrigem->OnExit = ui::Handler(this, &T::Edt_AliquotaEstadoOrigemExit);
  // Replaces the handler CriaSuperior gave this box together with the other credit boxes; an event
  // property holds one handler, so a change to the shared one does not reach "DIF (+)".
  cbxDifAliquota->OnClick = ui::Handler(this, &T::cbxDifAliquotaClick);
  btnVisualizaRegrasImpostos->OnClick = ui::Handler(this, &T::btnVisualizaRegrasImpostosClick);
  CriaRegrasImpostoEntrada(this);  // the rules view shared with the XML import screens
}

// Builds the lower pages and their nested page controls. They start hidden: FormShowItem shows
// those the category and the item call for, and AjustaForm then gives the window its height and
// hides the whole area when none is visible.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaInferior() {
  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  const struct {
    ui::TabSheet** aba;
    const char* nome;
    const char* titulo;
  } abas[] = {{&TabSheet2, "TabSheet2", "Distribuição Financeira"},
              {&TabLoteValidade, "TabLoteValidade", "Lote Validade"},
              {&TabSheet1, "TabSheet1", "Patrimônio"},
              {&TS_Importacao, "TS_Importacao", "Importação"}};
  for (const auto& a : abas) {
    *a.aba = new ui::TabSheet(this, a.nome, PageControl1);
    (*a.aba)->SetCaption(a.titulo);
    (*a.aba)->SetTabVisible(false);
  }
  DBGrid2 = new ui::DBGrid(this, "DBGrid2", TabLoteValidade->Widget());
  DBGrid2->SetAlign(ui::Align::Client);
  // The order of these entries is relied on elsewhere by index: columns 0 to 2 are the read-only
  // ones, and column 5, the validity date, is the one BloqueiaColunasLote leaves open for a
  // returned sale. Inserting or moving a column means changing both places.
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunasLote[] = {{"ID_LOTE_VALIDADE", "Nº Lote", 60},        {"CODIGO_PRODUTO", "Código", 70},
                     {"DESCRICAO", "Produto", 220},               {"DESCRICAO_UNIDADE_MEDIDA", "Unidade", 80},
                     {"QUANTIDADE", "Qtde", 90},                  {"DATA_VALIDADE", "Validade", 90},
                     {"NUMERO_LOTE_FABRICA", "N° Lote Fábrica", 110}, {"DOCUMENTO", "At./Cert.", 90},
                     {"REFERENCIA", "Pureza", 80},                {"REFERENCIA2", "Germinação", 80}};
  for (const auto& k : colunasLote) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid2") + k.campo, DBGrid2, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    // The mask wants a four-digit year, accepts a one-digit day or month, and keeps the slashes in
    // the text handed to the field.
    if (std::string(k.campo) == "DATA_VALIDADE") c->EditMask = "!99/99/0000;1;_";
  }
  // Batch number, product code and product name are shown but not typed, whatever the origin of
  // the invoice. BloqueiaColunasLote skips these three, so nothing there reopens them.
  for (int i = 0; i < 3; ++i) DBGrid2->Columns()[static_cast<size_t>(i)]->SetReadOnly(true);
  DBGrid2->SetDataSource(&DS_LoteValidade);
  // Stays disabled until PageControl1Change has made sure that the item is stored and has batch
  // rows.
  DBGrid2->SetEnabled(false);
  const auto pagina = [this](ui::TabSheet*& t, const char* nome, const char* titulo, ui::PageControl* pai) {
    t = new ui::TabSheet(this, nome, pai);
    t->SetCaption(titulo);
  };
  pcPatrimonio = new ui::PageControl(this, "pcPatrimonio", TabSheet1->Widget());
  pcPatrimonio->SetAlign(ui::Align::Client);
  pagina(tsSeriePlaca, "tsSeriePlaca", "Série e Placa (Registro)", pcPatrimonio);
  pagina(TabSheet4, "TabSheet4", "Depreciação", pcPatrimonio);
  pagina(TabSheet5, "TabSheet5", "Localização", pcPatrimonio);
  pagina(tsCiap, "tsCiap", "CIAP", pcPatrimonio);
  pagina(TabSheet6, "TabSheet6", "Complemento", pcPatrimonio);
  pagina(TabSheet7, "TabSheet7", "Agregado", pcPatrimonio);
  PageControl3 = new ui::PageControl(this, "PageControl3", TabSheet5->Widget());
  PageControl3->SetAlign(ui::Align::Client);
  pagina(TabSheet9, "TabSheet9", "Objeto Custo", PageControl3);
  pagina(TabSheet8, "TabSheet8", "Geral", PageControl3);
  PageControl2 = new ui::PageControl(this, "PageControl2", TS_Importacao->Widget());
  PageControl2->SetAlign(ui::Align::Client);
  pagina(TabSheet3, "TabSheet3", "Declaração de Importação", PageControl2);
  pagina(TabSheet11, "TabSheet11", "Valores", PageControl2);
  pagina(TS_Geral, "TS_Geral", "Intermediador", PageControl2);
  pagina(TS_Adicao, "TS_Adicao", "Adição", PageControl2);
  Montador m{this, TS_Geral->Widget()};
  rgViaTransporteIntermediador = new ui::DBRadioGroup(this, "rgViaTransporteIntermediador", TS_Geral->Widget());
  rgViaTransporteIntermediador->SetCaption("Via Transporte Intermediador");
  rgViaTransporteIntermediador->SetBounds(8, 4, 420, 150);
  rgViaTransporteIntermediador->SetItems({"Marítima", "Fluvial", "Lacustre", "Aérea", "Postar", "Ferroviária",
                                          "Rodoviária", "Conduto / Rede Transmissão", "Meios Próprios",
                                          "Entrada / Saída Ficta", "Courier", "Em mãos", "Por reboque"});
  // The stored values are "1" to "13" while ItemIndex counts from 0. The sea route is therefore
  // value "1" and index 0, which step 31 of FormShowItem tests. The order of the captions above
  // must match these values.
  for (int v = 1; v <= 13; ++v) rgViaTransporteIntermediador->Values.push_back(std::to_string(v));
  rgTipoIntermediador = new ui::DBRadioGroup(this, "rgTipoIntermediador", TS_Geral->Widget());
  rgTipoIntermediador->SetCaption("Tipo Intermediador");
  rgTipoIntermediador->SetBounds(436, 4, 300, 80);
  rgTipoIntermediador->SetItems({"Importação por conta própria", "Importação por conta e ordem", "Importação por encomenda"});
  // Stored values "1" to "3" at indexes 0 to 2. FormShowItem shows the intermediary's inputs for
  // indexes 1 and 2, that is, for values "2" and "3".
  rgTipoIntermediador->Values = {"1", "2", "3"};
  lblValorAdicionalRenovacao = m.Rotulo("lblValorAdicionalRenovacao", "Valor Adicional Renovação M. Mercante", 436, 90, 240);
  DBEditValorAdicionalRenovacao = m.Edit("DBEditValorAdicionalRenovacao", 436, 106, 120);
  // Hidden until step 31 of FormShowItem finds the sea route chosen.
  lblValorAdicionalRenovacao->SetVisible(false);
  DBEditValorAdicionalRenovacao->SetVisible(false);
  lbIntermediador = m.Rotulo("lbIntermediador", "Intermediador", 8, 160, 100);
  DBIntermediador = m.Edit("DBIntermediador", 8, 176, 80);
  b_Intermediador = m.Botao("b_Intermediador", 90, 176, "Entidades");
  DBTxtIntermediador = m.Leitura("DBTxtIntermediador", 114, 176, 300);
  CriaDeclaracaoImportacao();
  CriaPatrimonio();
  CriaLotes();
  CriaImportacaoItem();
  PageControl1->OnChange = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::PageControl1Change);
}

// Ties the inputs to the fields of the given source through tables of control and field name. Some
// pairs are easy to confuse: QUANTIDADE_CONVERSAO is the purchase quantity and QUANTIDADE_UND the
// stock quantity; VALOR_UNITARIO_ITEM is the price on the invoice and VALOR_UNITARIO the cost at
// which the material enters stock. The controls must all exist by then, so this cannot run before
// the Cria methods.
void TF_Nota_Entrada_Detalhe_Item_Novo::Liga(db::DataSource* fonte) {
  const struct {
    ui::DBEdit* e;
    const char* campo;
  } edits[] = {{DBEdit1, "CODIGO_MATERIAL"},
               {DBEdit_NomeMaterial, "NOME_MATERIAL"},
               {edtNotaRemessa, "NOTA_REMESSA"},
               {DBEdit11, "CODIGO_ALMOXARIFADO"},
               {DBEdit_NomeAlmoxarifado, "NOME_ALMOXARIFADO"},
               {DBEdit19, "QUANTIDADE_CAIXA"},
               {DBEdit13, "QUANTIDADE_CONVERSAO"},
               {DBTxtQdtEstoque, "QUANTIDADE_UND"},
               {DBTxtDescUnidadeEntrada, "DESC_UNIDADE_ENTRADA"},
               {DBEdit3, "VALOR_UNITARIO_ITEM"},
               {DBEdit12, "PERCENTUAL_DESCONTO_ITEM"},
               {DBEdit17, "VALOR_DESCONTO_ITEM"},
               {DBEdit14, "VALOR_MERCADORIA"},
               {DBEdit15, "VALOR_IPI"},
               {DBEdit46, "VALOR_FRETE"},
               {DBTxtDespesas, "DESPESAS_ACESSORIAS"},
               {DBTxtDescontoNota, "DESCONTO_NOTA"},
               {DBEdit10, "VALOR_UNITARIO"},
               {DBEdit18, "CODIGO_NATUREZA_OPERACAO"},
               {DBEdit_DescCfop, "DESCRICAO_NATUREZA_OPERACAO"},
               {DBEdit20, "CODIGO_SITUACAO_TRIBUTARIA"},
               {DBEdit_DescSituacao, "DESCRICAO_SITUACAO_TRIBUTARIA"},
               {DBEdit_BaseIcms, "BASE_CALCULO_ICMS"},
               {DBEdit4, "ICMS"},
               {DBEdit16, "REDUCAO_ICMS"},
               {edtIcmsDiferido, "ICMS_DIFERIDO"},
               {DBEdit_ValorIcms, "VALOR_ICMS_NFE"},
               {Edt_ValorIcmsDestacadoNfe, "VALOR_ICMS_DESTACADO_NFE"},
               {Edt_AliquotaEstadoOrigem, "ALIQUOTA_ESTADO_ORIGEM"},
               {DBEdit37, "ALIQUOTA_ICMS_INTERNO"},
               {DBEdit45, "DIFERENCIAL_ALIQUOTA"},
               {Edt_ValorDiferencialAliquota, "VALOR_DIFERENCIAL_ALIQUOTA"},
               {Edt_AliquotaDesoneracao, "ALIQUOTA_DESONERACAO"},
               {Edt_ValorDesoneracao, "VALOR_DESONERACAO"},
               {DBEditCSTOBS, "IMPRIME_OBS_CST_ICMS_NOTA"},
               {DBEditObsAliq, "IMPRIME_OBS_ALIQUOTA_ICMS"},
               {DBEditObsAliqRed, "IMPRIME_OBS_ALIQUOTA_REDUCAO"},
               {DBEditObsBase, "IMPRIME_OBS_BASE_CALCULO_ICMS"},
               {DBEditObsValor, "IMPRIME_OBS_VALOR_ICMS"},
               {DBEdit_BaseIcmsSt, "BASE_CALCULO_ICMS_ST"},
               {DbEdtAliquotaAproveitamentoICMSST, "ALIQUOTA_ICMS_ST"},
               {DbEdtAliquotaRedAproveitamentoICMSST, "ALIQUOTA_REDUCAO_ICMS_ST"},
               {DBEdit_ValorIcmsSt, "VALOR_ICMS_ST"},
               {DBEdit_ValorIcmsStRetido, "VALOR_ICMS_ST_RETIDO"},
               {DBEdit38, "SITUACAO_TRIBUTARIA_IPI"},
               {DBEdit_DescSituacaoIpi, "DESCRICAO_SITUACAO_IPI"},
               {DBEdit_BaseIpi, "BASE_CALCULO_IPI"},
               {DBEdit5, "IPI"},
               {DBEdit_ValorIpiNfe, "VALOR_IPI_NFE"},
               {DBEdit51, "SITUACAO_TRIBUTARIA_PIS"},
               {DBEdit_DescSituacaoPis, "DESCRICAO_SITUACAO_PIS_COFINS"},
               {DBEdit49, "CODIGO_BASE_CREDITO"},
               {DBEdit50, "CODIGO_TIPO_CREDITO"},
               {DBEdit_BasePis, "BASE_CALCULO_PIS"},
               {DBEdit53, "ALIQUOTA_PERCENTUAL_PIS"},
               {DBEdit_ValorPis, "VALOR_PIS_NFE"},
               {DBEdit_BaseCofins, "BASE_CALCULO_COFINS"},
               {DBEdit54, "ALIQUOTA_PERCENTUAL_COFINS"},
               {DBEdit_ValorCofins, "VALOR_COFINS_NFE"},
               {DBEdit_BaseIss, "BASE_CALCULO_ISS"},
               {DBEdit_AliquotaIss, "ALIQUOTA_ISS"},
               {DBEdit_ValorIss, "VALOR_ISS"},
               {DBEditValorAdicionalRenovacao, "IMPORT_VALOR_ADICIONAL_RENOV"},
               {DBIntermediador, "IMPORT_ID_ENTIDADE_INTER"},
               {DBTxtIntermediador, "NOME_INTERMEDIADOR"},
               {edtTipoImposto, "CODIGO_TIPO_IMPOSTO"},
               {edtTipoServico, "CODIGO_TIPO_SERVICO"}};
  for (const auto& e : edits) e.e->SetField(ui::BindField(fonte, e.campo));
  const struct {
    ui::DBCheckBox* c;
    const char* campo;
  } caixas[] = {{cbTipoAplicacao, "APLICACAO_DIRETA"},
                {cbIcms, "CREDITA_ICMS"},
                {cbIpi, "CREDITA_IPI"},
                {cbPis, "CREDITA_PIS"},
                {cbCofins, "CREDITA_COFINS"},
                {CBICMSST, "CREDITA_ICMS_ST"},
                {cbxDifAliquota, "CREDITA_DIFERENCIAL_ALIQUOTA"},
                {chkLiberadaBaseICMS, "TRIBUTACAO_ALTERADA_MANUAL"},
                {chkLiberadoICMS, "LIBERADO_VALOR_ICMS_NFE"},
                {chkLiberadaValorDesoneracao, "LIBERA_VALOR_DESONERACAO"},
                {dbCheckImprimeObsLivros, "IMPRIME_OBS_LIVROS"},
                {chkLiberadoIPI, "LIBERADO_VALOR_IPI_NFE"},
                {chkLiberadoPIS, "LIBERADO_VALOR_PIS_NFE"},
                {chkLiberadoCOFINS, "LIBERADO_VALOR_COFINS_NFE"},
                {DBEdit55, "CREDITO_PRESUMIDO_PIS_COFINS"},
                {chkLiberadoISS, "LIBERADO_VALOR_ISS"},
                {CKLIBERABASEDIF, "LIBERA_BASE_DIF_ALIQUOTA"},
                {chkPossuiContribuicao, "PREV_POSSUI_CONTRIBUICAO"},
                {chkLiberaRetencaoPrincipal, "LIBERA_RETENCAO_PRINCIPAL"},
                {chkLiberaRetencaoAdicional, "LIBERA_RETENCAO_ADICIONAL"},
                {cbNaoConsideraDesconto, "NAO_CONSIDERA_DESCONTO"}};
  for (const auto& c : caixas) c.c->SetField(ui::BindField(fonte, c.campo));
  DBMemo1->SetField(ui::BindField(fonte, "DETALHES"));
  rgViaTransporteIntermediador->SetField(ui::BindField(fonte, "TPVIA_TRANSPORTE_INTERMEDIARIO"));
  rgTipoIntermediador->SetField(ui::BindField(fonte, "IMPORT_TIPO_INTERMEDIADOR"));
  DBLookupComboBox1->SetField(ui::BindField(fonte, "CODIGO_UNIDADE_MEDIDA"));
  DBLCBFormatoICMSST->SetField(ui::BindField(fonte, "FORMATO_ICMS_ST_RETIDO"));
  // The remaining groups bind their own inputs from the same source, so one call of Liga moves the
  // whole screen to another source.
  LigaAbasDifalIva(fonte);
  LigaDeclaracaoImportacao(fonte);
  LigaPatrimonio(fonte);
  LigaPrevidencia(fonte);
  LigaImportacaoItem(fonte);
}

// Null both when there is no header form and when that form has no table, so a single test covers
// the two cases.
db::DataSet* TF_Nota_Entrada_Detalhe_Item_Novo::Nota() const { return Cabecalho ? Cabecalho->MainTable : nullptr; }

// True while the row is in edit or insert state, the states in which its fields may be written.
// The methods here test it before they assign; some, such as the lookups, call Edit first instead.
bool TF_Nota_Entrada_Detalhe_Item_Novo::Editando() const {
  return MainTable && (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert);
}

// Reduces the situation to its first letter, the form Fechada and the comparisons in this file
// expect; an empty situation stays empty.
std::string TF_Nota_Entrada_Detalhe_Item_Novo::Situacao() const {
  const std::string s = Texto(Nota(), "SITUACAO");
  return s.empty() ? s : s.substr(0, 1);
}

// Stores the item's values in pairs, old and new alike, so a comparison finds no change until
// something is typed. The purchase quantity is kept twice, as quantidade_ and as qtd_compra_. A
// value added to the change tracking needs its pair set here, or it would carry over from the item
// shown before.
void TF_Nota_Entrada_Detalhe_Item_Novo::Lembra() {
  const db::DataSet* i = MainTable;
  valor_total_Old = valor_total_New = Num(i, "VALOR_MERCADORIA");
  valor_frete_Old = valor_frete_New = Num(i, "VALOR_FRETE");
  quantidade_Old = quantidade_new = Num(i, "QUANTIDADE_CONVERSAO");
  valor_unitario_Old = valor_unitario_new = Num(i, "VALOR_UNITARIO_ITEM");
  valor_ipi_Old = valor_ipi_New = Num(i, "VALOR_IPI");
  desconto_Old = desconto_New = Num(i, "PERCENTUAL_DESCONTO_ITEM");
  valorDescontoOld = valorDescontoNew = Num(i, "VALOR_DESCONTO_ITEM");
  base_Old = base_New = Num(i, "BASE_CALCULO_ICMS");
  aliq_Old = aliq_New = Num(i, "ICMS");
  aliq_red_Old = aliq_red_New = Num(i, "REDUCAO_ICMS");
  Custo_medio_unit_old = Custo_medio_unit_new = Num(i, "VALOR_UNITARIO");
  aliq_Desoneracao_Old = aliq_Desoneracao_New = Num(i, "ALIQUOTA_DESONERACAO");
  aliq_estado_origem_old = aliq_estado_origem_new = Num(i, "ALIQUOTA_ESTADO_ORIGEM");
  aliq_icms_interno_old = aliq_icms_interno_new = Num(i, "ALIQUOTA_ICMS_INTERNO");
  valorBaseCiapOld = valorBaseCiapNew = Num(i, "VALOR_BASE_CIAP_BEM");
  qtd_compra_old = qtd_compra_new = Num(i, "QUANTIDADE_CONVERSAO");
  qtd_estoque_old = qtd_estoque_new = Num(i, "QUANTIDADE_UND");
  sit_trib_Old = sit_trib_New = Texto(i, "CODIGO_SITUACAO_TRIBUTARIA");
}

// Prepares the screen for the current row in numbered steps whose order counts: inputs are first
// opened as whole panels and then closed one by one by the later rules, and a closed invoice is
// locked after that. Recalculation is held back at the start and allowed again from step 7 on.
// Steps assign both the on and the off state in many places because the same form serves item
// after item.
void TF_Nota_Entrada_Detalhe_Item_Novo::FormShowItem(ui::Component* sender) {
  if (!MainTable || !Cabecalho || !Nota()) return;
  db::DataSet& item = *MainTable;
  db::DataSet& nota = *Nota();
  const std::string situacao = Situacao();
  const bool fechada = Fechada(situacao);
  const bool inserindo = item.State() == db::DataSetState::Insert;
  // 1. Nothing is recomputed while the screen is prepared.
  executaVerificaSituacao = false;
  // Back to the default for this item. Step 2 may clear it, and step 34 settles it: the stock
  // quantity is typed just when the category asks for it and the invoice has no loose order items.
  vCalculaQtdeEstoque = true;
  V_CodigoTipoTributacao = 0;
  // Asked once here and kept, as both the tax context of step 8 and HabilitaAbaDifal at step 36
  // use the answer.
  V_CteDifal = NotaCTeCalculaDifal();
  // 2. A category that has the stock quantity typed: typed, unless the invoice's occurrence
  // reports bring order items shipped loose (their quantity follows the unit's factor).
  bool itensPedidoBO = false;
  if (Cabecalho->vInformarQtdeAuxMovEstoque == 1) {
    // The query belongs to the header form and may still hold the rows of an earlier call, so it
    // is closed before its parameter changes.
    Cabecalho->Q_ItemPedidoBO.Close();
    Cabecalho->Q_ItemPedidoBO.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Valor(&nota, "SEQUENCIAL_NOTA_ENTRADA"));
    Cabecalho->Q_ItemPedidoBO.Open();
    itensPedidoBO = !Cabecalho->Q_ItemPedidoBO.IsEmpty();
    if (!itensPedidoBO) vCalculaQtdeEstoque = false;
  }
  // 3. The inputs by the invoice: an imported one keeps what its document says.
  if (!fechada) {
    if (Num(&nota, "IMPORTADA") == 1) {
      // The two panels are closed as a block first and the three exceptions opened after. In the
      // other order the block would close them again.
      HabilitaControles(pnlCodigo, false);
      HabilitaControles(pnlValores, false);
      for (ui::Control* c : std::initializer_list<ui::Control*>{DBLookupComboBox1, DBEdit19, DBEdit15}) Habilita(c, true);
      DBEdit19->SetReadOnly(false);
      DBEdit15->SetReadOnly(false);
    } else {
      // Opens everything, since the item shown before may have left it locked. The later steps
      // narrow this down for the warehouse, material, quantities and discounts, so they have to
      // stay below.
      HabilitaControles(Panel1, true);
      HabilitaControles(PageControl1, true);
      HabilitaControles(pnlCodigo, true);
      HabilitaControles(pnlValores, true);
      DBLCBFormatoICMSST->SetEnabled(true);
    }
  }
  // 4. A company abroad (5860) has IVA instead of the Brazilian taxes and credits.
  const bool exterior = LeConfiguracao("CODIGO_PAIS_EMPRESA").AsFloat() == 5860;
  for (ui::Control* c : std::initializer_list<ui::Control*>{cbIcms, cbIpi, cbPis, cbCofins, CBICMSST, cbxDifAliquota})
    c->SetVisible(!exterior);
  // With the credit boxes hidden, the cost and its label move up into the space they leave, and
  // they move back down when the boxes return.
  Label10->SetTop(exterior ? 17 : 68);
  DBEdit10->SetTop(exterior ? 13 : 84);
  for (ui::TabSheet* t : {TabSheet10, TSICMSST, TabSheet12, TabSheet13, TabSheet14}) t->SetTabVisible(!exterior);
  TabIVA->SetTabVisible(exterior);
  // The page must be one that the lines above left visible, hence the choice between the two.
  PageControl4->SetActivePage(exterior ? TabIVA : TabSheet10);
  // 5. The origin rate the query derived, when the item has none.
  if (Editando() && Texto(&item, "ALIQUOTA_ESTADO_ORIGEM").empty() && Num(&item, "ALIQUOTAESTADOORIGEM") > 0)
    item.FieldByName("ALIQUOTA_ESTADO_ORIGEM").SetAsFloat(Num(&item, "ALIQUOTAESTADOORIGEM"));
  // 6. The values as they open.
  Lembra();
  // 7. The ICMS shown on the document follows the situation's tax type.
  V_CodigoTipoTributacao =
      Texto(&item, "CODIGO_SITUACAO_TRIBUTARIA").empty() ? -1 : static_cast<int>(Num(&item, "CODIGO_TIPO_TRIBUTACAO"));
  // An item without a situation passes -1 here, which HabilitaIcmsDestacadoNfe treats as closed.
  HabilitaIcmsDestacadoNfe(V_CodigoTipoTributacao);
  // AplicaSituacoes returns at once while this flag is false. From here on it works, which step 9
  // needs.
  executaVerificaSituacao = true;
  // 8. The category.
  Q_Categoria.Close();
  Q_Categoria.ParamByName("sequencial_categoria_entrada").SetValue(Valor(&nota, "SEQUENCIAL_CATEGORIA_ENTRADA"));
  Q_Categoria.Open();
  // The context is read by AplicaSituacoes in step 9, so the category has to be loaded and copied
  // before that call.
  contexto.notaTransferenciaIcms = Num(&Q_Categoria, "NOTA_TRANSFERENCIA_ICMS") == 1;
  contexto.regimeEspecial = Num(&Q_Categoria, "POSSUI_REGIME_ESPECIAL") == 1;
  contexto.cteDifal = V_CteDifal;
  contexto.executa = true;
  for (ui::CheckBox* c : {ckbBaseICMSPauta, ckbBaseICMSSTPauta})
    c->SetVisible(Num(&Q_Categoria, "SOLICITAR_BOLETIM_OCORRENCIA") == 1);
  // 9. The situations' edit states, nothing recomputed; the book observation's inputs by its box.
  if (Editando()) {
    AplicaSituacoes(OpcoesTributos{});
    dbCheckImprimeObsLivrosClick(dbCheckImprimeObsLivros);
  }
  // 10.
  Cfop_Old = CFOP_new = Texto(&item, "CODIGO_NATUREZA_OPERACAO");
  // 11.
  plano_contas_unificado = static_cast<int>(Num(LeConfiguracao("plano_contas_unificado")));
  CaptionPlanoContas();
  // 12.
  if (!Editando()) {
    cbTipoAplicacao->SetEnabled(true);
    DBEdit1->SetEnabled(true);
  }
  // 13. The warehouse is chosen on a new item (a return report's invoice sets it elsewhere).
  if (Cabecalho->solicita_boletim_ocorrencia == 0) {
    // On a stored item both the input and its lookup are closed; DBEdit11Exit in turn ignores a
    // disabled input, so no warehouse check runs just from passing through.
    Habilita(DBEdit11, inserindo);
    b_almoxarifado->SetEnabled(inserindo);
  }
  // 14. A category that moves no stock and no order or report to bring quantities: no quantities.
  const bool ordemEntregue =
      !Base()
           .QueryValue("SELECT /*PRG #1757*/ 1 FROM TALVO_MAT.V_ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                       {{"N", Num(&nota, "SEQUENCIAL_NOTA_ENTRADA")}})
           .IsNull();
  if (Cabecalho->Estoque == 0 && !ordemEntregue && Cabecalho->Q_BO.IsEmpty()) {
    // Closing DBEdit1 here is not final: step 15 decides it again and reopens it on a new item
    // that has no cost lines.
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit1, DBEdit13, DBEdit3, DBEdit12, DBEdit17})
      Habilita(c, false);
    if (Editando())
      for (const char* c : {"QUANTIDADE_CAIXA", "QUANTIDADE_CONVERSAO", "QUANTIDADE_UND", "VALOR_UNITARIO_ITEM",
                            "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM"})
        item.FieldByName(c).SetAsFloat(0);
  } else if (Num(&nota, "IMPORTADA") != 1 || fechada) {
    // An imported invoice keeps its document's quantities and prices (step 3 locked them).
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit1, DBEdit13, DBEdit3, DBEdit12, DBEdit17})
      Habilita(c, true);
  }
  // 15. The material is typed on a new item only, and not once it has cost lines; the first input
  // a stored item is corrected in.
  // The cost lines are those of this item: the screen is reused, so the lines are opened for it here
  // rather than left from the item shown before.
  AbreObjetosCusto();
  const bool semCustos = Q_Objeto_Custo_Empenho.IsEmpty();
  // Focus goes just to a control that can take it now, so the choices below need not know what the
  // earlier steps disabled or hid.
  const auto foca = [](ui::Control* c) {
    if (c->CanFocus()) c->SetFocus();
  };
  const bool grade = Num(LeConfiguracao("compra_grade")) == 1;
  if (inserindo) {
    Habilita(DBEdit1, semCustos);
    b_fornecedor->SetEnabled(true);
    // On a new item the focus is given here and asked for again at the end of the method, because
    // the calls in between may move it.
    foca(DBEdit1);
  } else {
    // A stored item's material is shown, not typed: leaving its edit would run the material's
    // exit again over the stored item.
    Habilita(DBEdit1, false);
    b_fornecedor->SetEnabled(false);
    if (grade) {
      // With the purchase grid in use, the warehouse comes before the quantity when it is open.
      // Otherwise the first choice is the box quantity or the purchase quantity, and the unit when
      // the category moves no stock.
      if (DBEdit11->Enabled()) foca(DBEdit11);
      else if (DBEdit13->Enabled()) foca(DBEdit13);
    } else if (DBEdit19->Visible()) {
      foca(Cabecalho->Estoque == 1 ? static_cast<ui::Control*>(DBEdit19) : DBLookupComboBox1);
    } else if (Texto(&nota, "ORIGEM") != "R") {
      foca(Cabecalho->Estoque == 1 ? static_cast<ui::Control*>(DBEdit13) : DBLookupComboBox1);
    } else if (TabLoteValidade->TabVisible()) {
      PageControl1->SetActivePage(TabLoteValidade);  // a return's item is corrected in its batches
    }
  }
  // 16.
  if (inserindo && Visible()) {
    // Closing the observation also zeroes its fields and clears its CST, so a new item starts with
    // no book observation.
    HabilitaObservacaoIcms(false);
    dbCheckImprimeObsLivros->SetEnabled(false);
  }
  // 17.
  FirstTabField = DBEdit1->Enabled() ? static_cast<ui::Control*>(DBEdit1)
                  : DBEdit11->Enabled() ? static_cast<ui::Control*>(DBEdit11)
                                        : static_cast<ui::Control*>(DBEdit13);
  // The base class's own opening runs here, after FirstTabField is settled for this item.
  TF_DetailGrid2::FormShow(sender);
  // 18.
  if (Editando() && Texto(&item, "UTILIZACAO").empty()) item.FieldByName("UTILIZACAO").SetAsString("C");
  // 19. The item's asset locations and additions, the material's units for the unit list, the
  // item's cost lines with their trip expenses and totals.
  Qtde_Old = Redonda(Num(&item, "QUANTIDADE_CONVERSAO"), 4);
  // The unit as it opens. The unit list's exit handler compares against it, so just leaving the
  // list does not recompute the stock quantity.
  UNIDADE_MEDIDA_OLD = Texto(&item, "CODIGO_UNIDADE_MEDIDA");
  CarregaUnidades();
  AbreDadosItem();
  // B_NovoClickItem raises this flag while it creates the next item; the opening of an item ends
  // that phase.
  Novo = false;
  // 20. The distribution tab.
  TabSheet2->SetTabVisible(Num(&Q_Categoria, "objeto_custo_item_nota_entrada") != 0 || cbTipoAplicacao->Checked());
  // The page's show routine is called by hand, since making a tab visible need not make it the
  // page that is entered.
  if (TabSheet2->TabVisible()) TabSheet2Show(TabSheet2);
  // 21. The batch tab.
  const bool lote = Texto(&item, "UTILIZA_LOTE_VALIDADE") == "S" && Num(&nota, "TRANSFERENCIA") == 0 &&
                    situacao != "C" && situacao != "R" && situacao != "O";
  TabLoteValidade->SetTabVisible(lote);
  AbreLotes();
  AbreTotalLote();
  // Both batch flags start off for each item. PageControl1Change sets permiteInserirLote when it
  // has just stored a new item.
  ClickAdiciona = false;
  permiteInserirLote = false;
  // 22. Boxes or pieces.
  const bool caixas = Num(&Q_Categoria, "utiliza_quantidade_caixa") == 1;
  // The category's answer, provisional until step 34, which hides the two again when the stock
  // quantity is typed.
  lblQuantidadeCaixa->SetVisible(caixas);
  DBEdit19->SetVisible(caixas);
  // 23. An item of a returned sale ('R') keeps its upper area.
  // Its batches keep what the return brought but their validity date.
  if (Texto(&nota, "ORIGEM") == "R") {
    // The whole panel is closed, which covers the inputs that earlier steps opened one by one.
    Panel1->SetEnabled(false);
    TabSheet2->SetEnabled(false);
    BloqueiaColunasLote(true);
    // The statement is narrowed to the date, so even if another column of the row were changed in
    // memory, it would not reach the table.
    Upd_LoteValidade.ModifySQL.SetText(
        "UPDATE TALVO_MAT.LOTE_VALIDADE /*PRG #1757*/\n"
        "   SET DATA_VALIDADE = :DATA_VALIDADE\n"
        " WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE");
  } else {
    // Everything the other branch changed is set back, the update statement included. The form is
    // reused, so an ordinary item opened after a returned one would otherwise still save nothing
    // but the date of its batches.
    Panel1->SetEnabled(true);
    TabSheet2->SetEnabled(true);
    BloqueiaColunasLote(false);
    Upd_LoteValidade.ModifySQL.SetText(
        "UPDATE TALVO_MAT.LOTE_VALIDADE /*PRG #1757*/\n"
        "   SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO,\n"
        "       QUANTIDADE = :QUANTIDADE,\n"
        "       DATA_VALIDADE = :DATA_VALIDADE,\n"
        "       NUMERO_LOTE_FABRICA = :NUMERO_LOTE_FABRICA,\n"
        "       DOCUMENTO = :DOCUMENTO,\n"
        "       REFERENCIA = :REFERENCIA,\n"
        "       REFERENCIA2 = :REFERENCIA2\n"
        " WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE");
  }
  // 24. Details are typed for services only.
  if (Editando()) {
    // The type is read from the material's record for the code on the row; a material that is not
    // of type S leaves the memo readable but closed.
    const bool servico =
        Base().QueryValue("SELECT TIPO_MATERIAL FROM TALVO_MAT.MATERIAL WHERE CODIGO_MATERIAL = :M",
                          {{"M", Num(&item, "CODIGO_MATERIAL")}})
            .AsString() == "S";
    DBMemo1->SetEnabled(servico);
    DBMemo1->SetColor(servico ? kJanela : kMenu);
  }
  // 25.
  PosicionaPainelNotaRemessa();
  VerificaAplicacaoDireta();
  // 26. The tax group for Brazilian invoices and companies abroad.
  GroupBox1->SetVisible(Num(&nota, "CODIGO_PAIS") == 55 || exterior);
  // 27. The asset tab for a category whose items are kept by the asset control.
  controle_patrimonial = static_cast<int>(Num(&Q_Categoria, "controle_patrimonial"));
  // The operation letter is kept only with the asset control on. Otherwise it is empty, which
  // skips the block below and makes validaSomaParcelaCIAPBem pass without looking at instalments.
  vOperacaoControlePatrimonial =
      controle_patrimonial == 1 ? Texto(&Q_Categoria, "operacao_controle_patrimonial").substr(0, 1) : std::string();
  TabSheet1->SetTabVisible(controle_patrimonial == 1);
  if (controle_patrimonial == 1 && !vOperacaoControlePatrimonial.empty()) {
    // An acquisition or a transfer registers the assets; a return from repair only places them.
    const bool registra = vOperacaoControlePatrimonial == "A" || vOperacaoControlePatrimonial == "T";
    if (registra || vOperacaoControlePatrimonial == "R") {
      // Serial numbers, CIAP, depreciation and cost objects belong to assets being registered. For
      // a return from repair these pages go, and the location page becomes the active one, since
      // the serial page would be hidden.
      for (ui::TabSheet* t : {tsSeriePlaca, tsCiap, TabSheet4, TabSheet9}) t->SetTabVisible(registra);
      // The aggregate page needs an acquisition of exactly one unit; a transfer or a quantity of 2
      // hides it.
      TabSheet7->SetTabVisible(vOperacaoControlePatrimonial == "A" && Num(&item, "QUANTIDADE_CONVERSAO") == 1);
      pcPatrimonio->SetActivePage(registra ? tsSeriePlaca : TabSheet5);
    }
  }
  AbrePatrimonio();
  // 28. The active pages, the import tab, and a closed invoice's item only looked at.
  if (TabSheet9->TabVisible()) PageControl3->SetActivePage(TabSheet9);
  // The cost distribution is the page shown first whenever it is visible, whatever page the
  // previous item left active.
  if (TabSheet2->TabVisible()) PageControl1->SetActivePage(TabSheet2);
  TS_Importacao->SetTabVisible(Num(&Q_Categoria, "importacao") == 1);
  if (situacao == "F" || situacao == "O") {
    // Runs after the steps that open inputs, so it overrules them. B_SairClickItem reads the state
    // of B_Grava set here to know that nothing is to be saved.
    HabilitaControles(Panel1, false);
    HabilitaControles(PageControl1, false);
    DBLCBFormatoICMSST->SetEnabled(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{B_Novo, B_Grava, lblPrevProcessoPrincipal,
                                                              lblPrevProcessoAdicional})
      c->SetEnabled(false);
    Novo1->Enabled = false;
    Grava1->Enabled = false;
  } else {
    // The opposite of the branch above, needed because the previous item may have belonged to a
    // closed invoice.
    for (ui::Control* c : std::initializer_list<ui::Control*>{B_Novo, B_Grava, lblPrevProcessoPrincipal,
                                                              lblPrevProcessoAdicional})
      c->SetEnabled(true);
    Novo1->Enabled = true;
    Grava1->Enabled = true;
  }
  // 29. The CIAP instalments as stored.
  if (Editando() && item.FindField("NUMERO_PARCELA_CIAP_BEM"))
    item.FieldByName("NUMERO_PARCELA_CIAP_BEM")
        .SetValue(inserindo ? db::Value()
                            : Base().QueryValue("select numero_parcela_ciap_bem from talvo_mat.item_entrada"
                                                " where sequencial_item_entrada = :item_entrada",
                                                {{"item_entrada", Num(&item, "SEQUENCIAL_ITEM_ENTRADA")}}));
  // 30.
  AjustaForm();
  // The CIAP check is armed for this item; validaSomaParcelaCIAPBem skips its query while the flag
  // is false.
  validaBaseCiap = true;
  // 31. The import's intermediary: the renewal value of a sea route, the intermediary of an import
  // on another's behalf or by order.
  if (rgViaTransporteIntermediador->ItemIndex() == 0) {
    lblValorAdicionalRenovacao->SetVisible(true);
    DBEditValorAdicionalRenovacao->SetVisible(true);
  }
  // Indexes 1 and 2 are the stored values "2" and "3", the imports in which another party takes
  // part. For the first choice, or none, the intermediary's controls are hidden.
  const bool intermediador = rgTipoIntermediador->ItemIndex() == 1 || rgTipoIntermediador->ItemIndex() == 2;
  for (ui::Control* c : std::initializer_list<ui::Control*>{lbIntermediador, DBIntermediador, b_Intermediador,
                                                            DBTxtIntermediador})
    c->SetVisible(intermediador);
  // 32. Item discounts only when the invoice's discount is not apportioned.
  const bool descontoItem = !Cabecalho->DBEdit8->Enabled() || Num(&nota, "DESCONTOS") == 0;
  if (!(situacao == "F" || situacao == "O")) {
    // Combined with the present state, so this step can close a discount but never reopens one
    // that an earlier step closed, as on an imported invoice.
    DBEdit12->SetEnabled(descontoItem && DBEdit12->Enabled());
    DBEdit17->SetEnabled(descontoItem && DBEdit17->Enabled());
  }
  // The tax rules receive the same fact the discount inputs were just judged by.
  contexto.descontoNotaHabilitado = Cabecalho->DBEdit8->Enabled();
  // 33.
  btnDespesa->SetEnabled(b_exc_obj_custo_empenho->Enabled());
  // 34. The stock quantity follows the purchase by the unit's factor, unless the category has it
  // typed (its boxes then left out).
  if (Cabecalho->vInformarQtdeAuxMovEstoque != 1 || itensPedidoBO) {
    // Shown as a value beside the unit: no border, navy bold.
    DBTxtQdtEstoque->SetBounds(DBTxtQdtEstoque->Left(), DBTxtDescUnidadeEntrada->Top(), DBTxtQdtEstoque->Width(),
                               DBTxtDescUnidadeEntrada->Height());
    // Here the quantity is a result of purchase quantity and factor, so it is neither typed nor
    // reached by the Tab key.
    DBTxtQdtEstoque->SetReadOnly(true);
    DBTxtQdtEstoque->SetTabStop(false);
    DBTxtQdtEstoque->SetColor(kFaceBotao);
    DBTxtQdtEstoque->SetBorder(false);
    DBTxtQdtEstoque->SetFontColor(Qt::darkBlue);
    DBTxtQdtEstoque->SetFontBold(true);
    vCalculaQtdeEstoque = true;
  } else {
    // A bordered input is taller than the plain text beside it, so it starts 4 higher to keep the
    // two in line. The branch resets border, colour and font as well, because the previous item
    // may have shown the quantity as text.
    DBTxtQdtEstoque->SetBounds(DBTxtQdtEstoque->Left(), DBTxtDescUnidadeEntrada->Top() - 4, DBTxtQdtEstoque->Width(),
                               21);
    DBTxtQdtEstoque->SetEnabled(true);
    DBTxtQdtEstoque->SetReadOnly(false);
    DBTxtQdtEstoque->SetTabStop(true);
    DBTxtQdtEstoque->SetColor(kJanela);
    DBTxtQdtEstoque->SetBorder(true);
    DBTxtQdtEstoque->SetFontColor(Qt::black);
    DBTxtQdtEstoque->SetFontBold(false);
    lblQuantidadeCaixa->SetVisible(false);
    DBEdit19->SetVisible(false);
    // A box quantity that is no longer visible must not be saved with the item. The null test
    // avoids touching the row, and so marking it as changed, when there is nothing to clear.
    if (Editando() && !item.FieldByName("QUANTIDADE_CAIXA").IsNull()) item.FieldByName("QUANTIDADE_CAIXA").Clear();
    vCalculaQtdeEstoque = false;
  }
  // 35. The release switches lock or free their values by their stored state.
  for (ui::CheckBox* c : std::initializer_list<ui::CheckBox*>{chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI,
                                                              chkLiberadoPIS, chkLiberadoCOFINS, chkLiberadoISS})
    chkLiberadoICMSClick(c);
  CKLIBERABASEDIFClick(CKLIBERABASEDIF);
  chkLiberadoICMSClick(chkLiberadaValorDesoneracao);
  // 36. The situations' exits (the book observation of a CST 090 transfer among them), the DIFAL
  // tab, the withholding on its principal page, its release boxes by its flag; the automatic entry
  // taxes; the ICMS shown on the document and the PIS/COFINS it gives.
  DBEdit20Exit(nullptr);
  DBEdit38Exit(nullptr);
  DBEdit51Exit(nullptr);
  HabilitaAbaDifal();
  pgctrlPrevidRetencoes->SetActivePage(tbPrincipal);
  HabilitaPrevidencia(chkPossuiContribuicao->Checked());
  // The release boxes make sense just with a withholding, so they follow its box, as the other
  // inputs of the page do through HabilitaPrevidencia.
  chkLiberaRetencaoPrincipal->SetEnabled(chkPossuiContribuicao->Checked());
  chkLiberaRetencaoAdicional->SetEnabled(chkPossuiContribuicao->Checked());
  tbPrevidenciaShow(tbPrevidencia);
  MostraLiberacoesPrevidencia();
  AtualizaTotaisPrevidencia();
  ConfiguraImpostoEntradaAutomatico();
  AtualizaIcmsDestacadoPisCofins();
  // 37.
  HabilitaDesoneracao(Num(&Q_Categoria, "POSSUI_REGIME_ESPECIAL"));
  // The DIFAL value stays closed whatever the steps above opened.
  Edt_ValorDiferencialAliquota->SetEnabled(false);
  // 38.
  AtualizaDiferencialAliquota();
  // Judges the differential rate on the row, so it comes after the update of the line above.
  MarcaDiferencialAliquota();
  // Takes effect where the material is open, thus on a new item. On a stored one the input is
  // disabled and the focus chosen in step 15 is left alone.
  if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
  // What the opening itself set (the situations' empty fields as 0) is no change of the clerk's:
  // leaving without typing asks nothing.
  if (abertura_.ativa && item.State() == db::DataSetState::Edit) GuardaAbertura();
}

// Rebuilds the unit list for the material of the row. The query's first column is the stored code
// and the second the text shown, read by position, so the column order of the SELECT matters. A
// material without conversions gives an empty list.
void TF_Nota_Entrada_Detalhe_Item_Novo::CarregaUnidades() {
  if (!MainTable) return;
  const db::DataSet& item = *MainTable;
  std::vector<ui::DBLookupComboBox::Entry> unidades;
  // The units the material converts into (its own unit among them by its conversion of factor 1).
  Q_Unidade.Close();
  Q_Unidade.ParamByName("material").SetValue(db::Value(static_cast<std::int64_t>(Num(&item, "CODIGO_MATERIAL"))));
  Q_Unidade.Open();
  for (Q_Unidade.First(); !Q_Unidade.Eof(); Q_Unidade.Next())
    unidades.push_back({Q_Unidade.Fields(0).AsString(), Q_Unidade.Fields(1).AsString()});
  DBLookupComboBox1->SetList(std::move(unidades));
  DBLookupComboBox1->Refresh();
}

// Recomputes the stock entry cost on the row that is passed. It dereferences the invoice and the
// header form without a test, so callers must have made sure of both.
void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaValorUnitario(db::DataSet& item) {
  Valor_Unitario(item, *Nota(), Cabecalho->solicita_boletim_ocorrencia);
}

// Hands the three tax situations on the row to verifica_situacao and then opens or closes the rate
// inputs by its answer. It does nothing while executaVerificaSituacao is false, which is how
// FormShowItem keeps the values untouched during its first steps.
void TF_Nota_Entrada_Detalhe_Item_Novo::AplicaSituacoes(const OpcoesTributos& opcoes) {
  if (!MainTable || !Nota() || !executaVerificaSituacao) return;
  // Copied on each call and not just at the opening, since the automatic rules are decided in step
  // 36, after the first call of this method.
  contexto.impostoAutomatico = vImpostoEntradaAutomatico;
  contexto.solicitaBoletimOcorrencia = Cabecalho ? Cabecalho->solicita_boletim_ocorrencia : 0;
  estadoTributos = verifica_situacao(*MainTable, *Nota(), Texto(MainTable, "CODIGO_SITUACAO_TRIBUTARIA"),
                                     Texto(MainTable, "SITUACAO_TRIBUTARIA_IPI"),
                                     Texto(MainTable, "SITUACAO_TRIBUTARIA_PIS"), opcoes, contexto);
  // Without a calculation the answer says nothing about the inputs, so they keep their present
  // state.
  if (!estadoTributos.calculado) return;
  Habilita(DBEdit16, estadoTributos.reducao);
  Habilita(edtIcmsDiferido, estadoTributos.diferimento);
  // The three DIFAL rates need two conditions: a situation that has the differential and taxes
  // that do not come from the automatic rules. Under those rules the inputs stay closed even when
  // the differential applies.
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit45, DBEdit37, Edt_AliquotaEstadoOrigem})
    Habilita(c, estadoTributos.difal && !vImpostoEntradaAutomatico);
}

// A failed check leaves PreparaGravacao by an exception, so the base save is reached just when the
// item passed.
void TF_Nota_Entrada_Detalhe_Item_Novo::B_GravaClickItem(ui::Component* sender) {
  if (!MainTable || !Nota()) return;
  PreparaGravacao();
  TF_DetailGrid2::B_GravaClick(sender);
}

// The gate for a save, for the next item and for saving on close. It recomputes what follows from
// the typed values and then validates, and it signals a refusal by aborting, not by a return
// value. Callers have already checked that item and invoice exist.
void TF_Nota_Entrada_Detalhe_Item_Novo::PreparaGravacao() {
  db::DataSet& item = *MainTable;
  if (Editando()) {
    // The pending exits come before the calculations, so that the totals rest on the last values
    // typed. The item's total is then settled before the unit cost.
    ExecutaOnExit(*this, false);
    Valor_Total(item);
    AtualizaValorUnitario(item);
  }
  // An item with the social-security withholding names its tax and service types.
  const auto zero = [](const std::string& t) {
    double v = 0;
    return t.empty() || (db::TryStrToFloat(t, v) && v == 0);
  };
  if (chkPossuiContribuicao->Checked() &&
      (zero(Texto(&item, "CODIGO_TIPO_IMPOSTO")) || zero(Texto(&item, "CODIGO_TIPO_SERVICO")))) {
    ui::MessageDlg("Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item da Nota de Entrada!",
                   ui::mtWarning, ui::mbOK);
    // The abort ends the save without a further message, since the clerk has just read one.
    ui::Abort();
  }
  // The item's classification is checked before it is stored, each check with its message.
  const std::string cfop = Texto(&item, "CODIGO_NATUREZA_OPERACAO");
  if (!ValidaCfopEntrada(cfop)) {
    // Takes the clerk back to the CFOP; a page that is not showing cannot give the focus, hence
    // the test.
    if (DBEdit18->CanFocus()) DBEdit18->SetFocus();
    ui::Abort();
  }
  // The || chain stops at the first check that fails, so the clerk sees one refusal at a time, in
  // the order ICMS, IPI, PIS/COFINS. Each check receives the inputs of its tax together with the
  // box that releases the typed value.
  if (!ValidaSituacaoIcmsEntrada(Texto(&item, "CODIGO_SITUACAO_TRIBUTARIA"), true, DBEdit4,
                                 Num(&Q_Categoria, "NOTA_TRANSFERENCIA_ICMS"), DBEdit_ValorIcms, chkLiberadoICMS,
                                 Texto(Nota(), "SEQUENCIAL_CATEGORIA_ENTRADA"),
                                 Num(&Q_Categoria, "POSSUI_REGIME_ESPECIAL")) ||
      !ValidaSituacaoIpiEntrada(Texto(&item, "SITUACAO_TRIBUTARIA_IPI"), true, DBEdit5, DBEdit_ValorIpiNfe,
                                chkLiberadoIPI) ||
      !ValidaSituacaoPisCofinsEntrada(Texto(&item, "SITUACAO_TRIBUTARIA_PIS"), true, DBEdit53, DBEdit_ValorPis,
                                      DBEdit54, DBEdit_ValorCofins, chkLiberadoPIS, chkLiberadoCOFINS))
    ui::Abort();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_NovoClickItem(ui::Component* sender) {
  if (!MainTable || !Nota()) return;
  // The next item starts only once this one passed the same checks as a save.
  PreparaGravacao();
  // Marks that the base method is creating an item. The flag has to fall again on both ways out,
  // hence the catch that resets it and passes the error on unchanged.
  Novo = true;
  try {
    TF_DetailGrid2::B_NovoClick(sender);
  } catch (...) {
    Novo = false;
    throw;
  }
  Novo = false;
  // The new row starts with warehouse and supplier lookup open and the material field writable,
  // undoing what the stored item before it had closed.
  Habilita(DBEdit11, true);
  b_almoxarifado->SetEnabled(true);
  if (MainTable) MainTable->FieldByName("CODIGO_MATERIAL").ReadOnly = false;
  b_fornecedor->SetEnabled(true);
}

// Save enabled means the item may hold changes worth asking about, so the usual way out is taken.
// Save disabled means the invoice is closed to changes, and the form leaves without a question.
void TF_Nota_Entrada_Detalhe_Item_Novo::B_SairClickItem(ui::Component* sender) {
  if (B_Grava->Enabled() || !MainTable) {
    TDetailGridBase::B_SairClick(sender);
    return;
  }
  // A closed invoice: what was typed is dropped without a question.
  MainTable->CancelUpdates();
  // Ends an edit that is still open after the cached changes are dropped, so that the close
  // handler finds the row at rest.
  if (Editando()) MainTable->Cancel();
  Close();
}

// Decides whether the form may close. Setting the action to None and returning keeps it open. The
// checks on instalments, cost objects and batches come first and apply even when nothing was
// changed, because those rows are stored apart from the item; the question about unsaved changes
// comes last.
void TF_Nota_Entrada_Detalhe_Item_Novo::FormCloseItem(ui::Component*, ui::CloseAction& action) {
  if (!MainTable || !Nota()) return;
  db::DataSet& item = *MainTable;
  const std::string situacao = Situacao();
  // 1. The CIAP instalments as the item gives them.
  if (!validaSomaParcelaCIAPBem()) {
    action = ui::CloseAction::None;
    return;
  }
  // 2. The units split over cost objects must be the purchase quantity, or the clerk goes on
  // knowingly; the assets are put on them once the item is saved (not when its changes are dropped).
  const bool objetosCusto = TabSheet1->TabVisible() && TabSheet9->TabVisible();
  if (objetosCusto) {
    qtde_objeto = QuantidadeObjetosCusto();
    // Both sides are rounded to 4 places because a sum of fractions in binary misses by a hair:
    // 0.1 + 0.2 is not exactly 0.3, yet both round to 0.3000. An item without a quantity is not
    // asked about.
    if (!item.FieldByName("QUANTIDADE_CONVERSAO").IsNull() &&
        Redonda(qtde_objeto, 4) != Redonda(Num(&item, "QUANTIDADE_CONVERSAO"), 4) &&
        ui::MessageDlg("A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá ser igual "
                       "a quantidade Compra do Item da Nota! Deseja continuar?",
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
      action = ui::CloseAction::None;
      return;
    }
  }
  // 3. The batches must add up to the stock quantity; the empty ones are dropped.
  if (Texto(&item, "UTILIZA_LOTE_VALIDADE") == "S" && Num(Nota(), "TRANSFERENCIA") == 0 && situacao != "C" &&
      situacao != "R" && !Texto(&item, "SEQUENCIAL_ITEM_ENTRADA").empty()) {
    if (Q_LoteValidade.State() == db::DataSetState::Edit || Q_LoteValidade.State() == db::DataSetState::Insert)
      Q_LoteValidade.Post();
    Q_TotalLote.Close();
    Q_TotalLote.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(Valor(&item, "SEQUENCIAL_ITEM_ENTRADA"));
    Q_TotalLote.Open();
    // Counted apart from the sum, so an item that has no batch rows at all can be closed while one
    // whose batches disagree is held.
    const double lotes =
        Base().QueryValue("SELECT COUNT(*) FROM TALVO_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :S",
                          {{"S", Valor(&item, "SEQUENCIAL_ITEM_ENTRADA")}})
            .AsFloat();
    if (lotes > 0 && Redonda(Num(&Q_TotalLote, "QUANTIDADE"), 3) != Redonda(Num(&item, "QUANTIDADE_UND"), 3)) {
      ui::MessageDlg("Quantidade da Nota divergente da Quantidade do Lote!", ui::mtError, ui::mbOK);
      // Puts the row back into edit state, so the clerk can correct the quantity straight away.
      if (!Editando()) item.Edit();
      action = ui::CloseAction::None;
      return;
    }
    db::Params p{{"SEQUENCIAL_ITEM_ENTRADA", Valor(&item, "SEQUENCIAL_ITEM_ENTRADA")}};
    // Runs directly on the table and at once, not with the item's cached changes. It follows the
    // comparison, and rows of 0 add nothing to the sum, so the result just checked still holds.
    Base().Execute(
        "DELETE /*PRG #1757*/ FROM TALVO_MAT.LOTE_VALIDADE WHERE QUANTIDADE = 0"
        "   AND SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA",
        p);
  }
  // 4. Unsaved changes: save, discard or stay.
  if (NO_Update || !item.CachedUpdates() || !AlteradoNoDialogo()) {
    // Even without changes in the item the cost object rows may have been altered, so the assets
    // are brought in line with them before leaving.
    if (objetosCusto) AtribuiObjetosCustoBens();
    return;
  }
  switch (ui::MessageDlg(TextoDadosAlterados(), ui::mtConfirmation, ui::mbYesNoCancel)) {
    case ui::mrYes:
      // A refusal by PreparaGravacao and an error of the save both arrive here as exceptions. The
      // form then stays open with the typed values, and the handler reports the error.
      try {
        PreparaGravacao();
        Grava();
      } catch (...) {
        action = ui::CloseAction::None;
        ui::HandleException(this, std::current_exception());
        return;
      }
      // After the save, so the assets follow what was stored.
      if (objetosCusto) AtribuiObjetosCustoBens();
      return;
    case ui::mrNo: {
      const bool inserindo = item.State() == db::DataSetState::Insert;
      if (!inserindo) {
        // A stored item with a cost distribution must stay balanced with what is kept.
        const bool rateio = Num(&Q_Categoria, "objeto_custo_item_nota_entrada") == 1 ||
                            Num(&item, "APLICACAO_DIRETA") == 1;
        // Dropping the changes brings the stored amounts back, and the cost lines must match
        // those. If they do not, the form stays open in edit state and nothing is cancelled.
        if (rateio && !Cabecalho->Verifica_RateioItem()) {
          if (!Editando()) item.Edit();
          action = ui::CloseAction::None;
          return;
        }
      } else {
        item.FieldByName("CODIGO_MATERIAL").Clear();
      }
      Cancela();
      return;
    }
    // Cancel, or the question closed without an answer, keeps the form open with the changes
    // intact.
    default:
      action = ui::CloseAction::None;
      return;
  }
}

// Checks the stored CIAP instalments against the item: that there are any, that their count is the
// one informed and that they add up to the credit. It applies to acquisitions and transfers under
// asset control with CIAP asked for; other items pass. A false result means that the message was
// already shown.
bool TF_Nota_Entrada_Detalhe_Item_Novo::validaSomaParcelaCIAPBem() {
  if (controle_patrimonial != 1 || (vOperacaoControlePatrimonial != "A" && vOperacaoControlePatrimonial != "T")) {
    validaBaseCiap = true;
    return true;
  }
  bool valido = true;
  // A false validaBaseCiap skips the check once; both ways out set it to true again, so the next
  // call checks.
  if (validaBaseCiap && MainTable && Num(MainTable, "GERAR_CIAP_BEM") == 1) {
    auto st = Base().Prepare(
        "SELECT /*PRG #1757*/ COUNT(*), SUM(VALOR) FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP"
        " WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA");
    st.BindAll({{"SEQUENCIAL_ITEM_ENTRADA", Num(MainTable, "SEQUENCIAL_ITEM_ENTRADA")}});
    st.Step();
    // The sum of no rows is null, but a count of 0 is dealt with first below, so the total is
    // compared only when instalments exist.
    const double parcelas = Num(st.Column(0)), total = Num(st.Column(1));
    const double credito = Num(MainTable, "VALOR_BASE_CIAP_BEM");
    // The text doubles as the verdict: empty means valid. Take 48 instalments informed and a
    // credit of 4800.00: 48 rows of 100.00 pass, 47 rows give the second message, and 48 rows with
    // one at 99.99 add up to 4799.99 and give the third. The sums are compared at 4 places though
    // the message shows 2.
    std::string texto;
    if (parcelas == 0)
      texto = "As parcelas do CIAP não foram geradas. \rPor favor, verifique na aba CIAP dentro da aba Patrimônio!";
    else if (parcelas != Num(MainTable, "NUMERO_PARCELA_CIAP_BEM"))
      texto = "A quantidade de parcelas do CIAP não confere com o número de parcelas informado. \r"
              "Por favor, verifique na aba CIAP dentro da aba Patrimônio!";
    else if (Redonda(total, 4) != Redonda(credito, 4))
      texto = "A Soma das parcelas do CIAP (R$ " + db::FormatFloat("#,##0.00", total) +
              ") não confere com o valor do Crédito (R$ " + db::FormatFloat("#,##0.00", credito) +
              "). \rPor favor, verifique os valores na aba CIAP dentro da aba Patrimônio!";
    if (!texto.empty()) {
      ui::MessageDlg(texto, ui::mtInformation, ui::mbOK);
      valido = false;
    }
  }
  validaBaseCiap = true;
  return valido;
}

// Opens what hangs on the item. The first two queries use the same parameter name, so one loop
// serves both; the cost lines and totals are keyed by material, warehouse and invoice and have
// methods of their own.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreDadosItem() {
  const db::Value item = Valor(MainTable, "SEQUENCIAL_ITEM_ENTRADA");
  for (db::Query* q : {&Q_Localizacao_Bem, &Q_Adicao}) {
    q->Close();
    q->ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(item);
    q->Open();
  }
  Q_Adicao.FieldByName("DESCONTO").DisplayFormat = "###,###,##0.00";
  AbreObjetosCusto();
  AbreTotalCusto();
}

// Reopens the cost lines for the material and warehouse on the row, with their trip expenses.
// FormShowItem calls it early to learn whether the material may still be typed, and again through
// AbreDadosItem. The formats are set after each opening, as the fields are reached through the
// open query.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreObjetosCusto() {
  Q_Viagem_Despesa.Close();
  Q_Objeto_Custo_Empenho.Close();
  Q_Objeto_Custo_Empenho.ParamByName("MATERIAL").SetValue(Num(MainTable, "CODIGO_MATERIAL"));
  Q_Objeto_Custo_Empenho.ParamByName("ALMOXARIFADO").SetValue(Valor(MainTable, "CODIGO_ALMOXARIFADO"));
  Q_Objeto_Custo_Empenho.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Valor(Nota(), "SEQUENCIAL_NOTA_ENTRADA"));
  Q_Objeto_Custo_Empenho.Open();
  Q_Objeto_Custo_Empenho.FieldByName("VALOR").DisplayFormat = ",0.00";
  Q_Objeto_Custo_Empenho.FieldByName("QUANTIDADE_COMBUSTIVEL").DisplayFormat = "##,###,##0.00";
  Q_Objeto_Custo_Empenho.FieldByName("KM_ATUAL").DisplayFormat = "##,###,##0";
  Q_Objeto_Custo_Empenho.FieldByName("QUANTIDADE_OS_MANUTENCAO").DisplayFormat = "###,###,##0.00";
  Q_Viagem_Despesa.Open();
}

// Must be called again after a change of the item's discount, material or warehouse, or the
// balance shown would belong to the earlier values.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreTotalCusto() {
  Q_Total_Custo.Close();
  // The discount as it stands on the screen, saved or not. The SQL leaves the item's own stored
  // discount out of its sum and adds this value instead, so a discount just typed already switches
  // the apportioning off.
  Q_Total_Custo.ParamByName("valor_desconto").SetValue(db::Value(Num(MainTable, "VALOR_DESCONTO_ITEM")));
  Q_Total_Custo.ParamByName("MATERIAL").SetValue(Num(MainTable, "CODIGO_MATERIAL"));
  Q_Total_Custo.ParamByName("ALMOXARIFADO").SetValue(Valor(MainTable, "CODIGO_ALMOXARIFADO"));
  Q_Total_Custo.ParamByName("NOTA_ENTRADA").SetValue(Valor(Nota(), "SEQUENCIAL_NOTA_ENTRADA"));
  Q_Total_Custo.Open();
  for (const char* c : {"VALOR_DISTRIBUIDO", "VALOR_ITEM", "A_DISTRIBUIR"})
    Q_Total_Custo.FieldByName(c).DisplayFormat = ",0.00";
}

// Adds up the rows from a fresh reading, not from what the grid holds, and leaves the cursor at
// the end. Without rows the result is 0.
double TF_Nota_Entrada_Detalhe_Item_Novo::QuantidadeObjetosCusto() {
  Q_Localizacao_Bem.Close();
  Q_Localizacao_Bem.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(Valor(MainTable, "SEQUENCIAL_ITEM_ENTRADA"));
  Q_Localizacao_Bem.Open();
  double soma = 0;
  for (Q_Localizacao_Bem.First(); !Q_Localizacao_Bem.Eof(); Q_Localizacao_Bem.Next())
    soma += Num(&Q_Localizacao_Bem, "QUANTIDADE");
  return soma;
}

// Spreads the item's assets over its cost objects, row by row in id order. With rows A of 2 and B
// of 1 and assets 10 to 13, A gets 10 and 11, B gets 12, and 13 keeps the cost object it had. The
// lists are read completely before the first update. The same rows and assets give the same result
// each time, so running it again on close does no harm.
void TF_Nota_Entrada_Detalhe_Item_Novo::AtribuiObjetosCustoBens() {
  const db::Value itemEntrada = Valor(MainTable, "SEQUENCIAL_ITEM_ENTRADA");
  std::vector<std::pair<db::Value, double>> linhas;
  Q_Localizacao_Bem.Close();
  Q_Localizacao_Bem.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(itemEntrada);
  Q_Localizacao_Bem.Open();
  for (Q_Localizacao_Bem.First(); !Q_Localizacao_Bem.Eof(); Q_Localizacao_Bem.Next())
    linhas.emplace_back(Valor(&Q_Localizacao_Bem, "CODIGO_OBJETO_CUSTO"), Num(&Q_Localizacao_Bem, "QUANTIDADE"));
  std::vector<db::Value> bens;
  Q_Bens.Close();
  Q_Bens.ParamByName("sequencial_item_entrada").SetValue(itemEntrada);
  Q_Bens.Open();
  // The query is ordered by id, which fixes which asset falls to which row.
  for (Q_Bens.First(); !Q_Bens.Eof(); Q_Bens.Next()) bens.push_back(Valor(&Q_Bens, "id_bem"));
  // Each row takes its quantity of the assets in turn; a row of 0 takes every one left.
  size_t proximo = 0;
  for (const auto& [objeto, quantidade] : linhas) {
    // The position in the asset list is shared by the rows while the counter starts again for each
    // one. When the assets run out, the remaining rows change nothing.
    for (double contador = 0; proximo < bens.size();) {
      db::Params p{{"codigo_objeto_custo", objeto}, {"id_bem", bens[proximo]}};
      Base().Execute(" update /*PRG #1757*/ talvo_fis.bem    set codigo_objeto_custo = :codigo_objeto_custo "
                     "  where id_bem = :id_bem ",
                     p);
      ++proximo;
      if (++contador == quantidade) break;
    }
  }
}

// The rows of the lower pages refer to the item by its sequence, so a new item is stored on the
// first change of page and put back into edit state. On the batch page it also creates the batch
// rows if the item has none, and reloads the grid.
void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl1Change(ui::Component*) {
  if (!MainTable || !Nota()) return;
  db::DataSet& item = *MainTable;
  if (item.State() == db::DataSetState::Insert) {
    Grava();
    item.Edit();
    permiteInserirLote = true;
  }
  const std::string situacao = Situacao();
  if (PageControl1->ActivePage() != TabLoteValidade || Texto(&item, "UTILIZA_LOTE_VALIDADE") != "S" ||
      Num(Nota(), "TRANSFERENCIA") != 0 || situacao == "C" || situacao == "R")
    return;
  const db::Value seq = Valor(&item, "SEQUENCIAL_ITEM_ENTRADA");
  // Generated just when none exist, so coming back to the page does not add a second set or touch
  // what was typed.
  if (Base().QueryValue("SELECT COUNT(*) FROM TALVO_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :S", {{"S", seq}})
          .AsFloat() == 0) {
    db::Params p{{"sequencial_item", seq}, {"codigo_material", Valor(&item, "CODIGO_MATERIAL")}};
    Base().Execute("BEGIN /*PRG #1757*/ talvo_mat.pkg_lote_validade.gera_lote_validade(:sequencial_item,:codigo_material); END;",
                   p);
  }
  // From here the batches can be edited; until this point the grid was kept disabled by
  // CriaInferior.
  DBGrid2->SetEnabled(true);
  AbreLotes();
}

// Replaces the rows shown with the stored ones of the current item; an item not yet stored has no
// sequence and shows none.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreLotes() {
  Q_LoteValidade.Close();
  Q_LoteValidade.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(Valor(MainTable, "SEQUENCIAL_ITEM_ENTRADA"));
  Q_LoteValidade.Open();
}


// Columns 0 to 2 are left as they are, read-only from the start. Of the others, a lock spares
// index 5, the validity date, and an unlock opens them all.
void TF_Nota_Entrada_Detalhe_Item_Novo::BloqueiaColunasLote(bool bloqueia) {
  const auto& colunas = DBGrid2->Columns();
  for (size_t i = 0; i < colunas.size(); ++i)
    if (i > 2) colunas[i]->SetReadOnly(bloqueia && i != 5);
}

// Gives the window the tall or the short size by whether any lower page is visible, then moves it
// back onto the screen. On 1366 by 768, a window 980 by 742 at (500, 60) goes to x = 1366 - 980 =
// 386, and y = 768 - 742 - 30 is negative, so it becomes 0. Call it after the last change of tab
// visibility.
void TF_Nota_Entrada_Detalhe_Item_Novo::AjustaForm() {
  const bool inferior = TabSheet2->TabVisible() || TabLoteValidade->TabVisible() || TabSheet1->TabVisible() ||
                        TS_Importacao->TabVisible();
  SetClientSize(980, inferior ? 742 : 515);
  PageControl1->SetVisible(inferior);
  const QScreen* tela = QGuiApplication::primaryScreen();
  if (!tela) return;
  const QRect r = tela->availableGeometry();
  int x = this->x(), y = this->y();
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (x + width() > r.width()) x = std::max(0, r.width() - width());
  if (y + height() + 30 > r.height()) y = std::max(0, r.height() - height() - 30);
  move(x, y);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_almoxarifadoClick(ui::Component*) {
  if (!MainTable || !Nota()) return;
  // Moving the focus first makes the input being typed in finish its exit, so the material is on
  // the row before the search uses it.
  if (DBEdit11->CanFocus()) DBEdit11->SetFocus();
  // The search form is created on first use and kept for the next. Its SQL and options are
  // therefore set in full on each call, as another screen may have used it in between.
  if (!F_PesquisaGlobal) F_PesquisaGlobal = GetApplication()->CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "SELECT /*PRG #1757*/ A.NOME \"Nome\", A.CODIGO_ALMOXARIFADO \"Código\""
      "  FROM TALVO_MAT.V_ALMOXARIFADO A, TALVO_MAT.ESTOQUE E"
      " WHERE A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO"
      "   AND A.CODIGO_EMPRESA = :empresa"
      "   AND E.ATIVO = 1"
      "   AND E.CODIGO_MATERIAL = :codigo_material"
      " ORDER BY A.NOME");
  F_PesquisaGlobal->Query.ParamByName("empresa").SetValue(Valor(Nota(), "CODIGO_EMPRESA"));
  F_PesquisaGlobal->Query.ParamByName("codigo_material").SetValue(Valor(MainTable, "CODIGO_MATERIAL"));
  // Column 2 of the SELECT, the code, is the value returned; the name comes first because it is
  // what the clerk searches by. Swapping the columns means changing this number.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = false;
  const db::Value codigo = F_PesquisaGlobal->Open();
  if (codigo.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("CODIGO_ALMOXARIFADO").SetValue(codigo);
  DBEdit11->Refresh();
  // Setting the field in code does not run the exit, so it is called here to check the warehouse
  // and fetch its name.
  DBEdit11Exit(DBEdit11);
}

// Checks the warehouse against material and company and brings its name. A disabled or read-only
// input is skipped, so a stored item's warehouse is not checked again when the focus passes.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11Exit(ui::Component*) {
  if (!MainTable || !Nota() || !Editando() || !DBEdit11->Enabled() || DBEdit11->ReadOnly()) return;
  db::DataSet& item = *MainTable;
  // A stored item is checked against its own company.
  const double empresa = item.State() == db::DataSetState::Insert || Texto(&item, "CODIGO_EMPRESA").empty()
                             ? Num(Nota(), "CODIGO_EMPRESA")
                             : Num(&item, "CODIGO_EMPRESA");
  std::string nome;
  // An empty code or 0 is allowed and simply clears the name. For any other code an empty answer
  // means refused, and the abort comes before the name on the row is changed.
  if (Num(&item, "CODIGO_ALMOXARIFADO") > 0) {
    nome = Cabecalho->ValidaAlmoxarifado(Num(&item, "CODIGO_MATERIAL"), empresa, Num(&item, "CODIGO_ALMOXARIFADO"));
    if (nome.empty()) ui::Abort();
  }
  item.FieldByName("NOME_ALMOXARIFADO").SetAsString(nome);
  DBEdit_NomeAlmoxarifado->Refresh();
}

namespace {

// The supplier's storage remittances (the client that is the supplier's entity) carrying the material.
const char* const kRemessas =
    "  FROM TALVO_MAT.NOTA_SAIDA NS, TALVO_VEN.CATEGORIA_PEDIDO CP, TALVO_FIN.CLIENTE CL, TALVO_MAT.FORNECEDOR FR"
    " WHERE NS.SITUACAO = 'I'"
    "   AND NS.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
    "   AND CP.REMESSA_ARMAZENAGEM = 1"
    "   AND NS.CODIGO_CLIENTE = CL.CODIGO_CLIENTE"
    "   AND CL.ID_ENTIDADE = FR.ID_ENTIDADE"
    "   AND FR.CODIGO_FORNECEDOR = :FORNECEDOR"
    "   AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I, TALVO_VEN.PRODUTO PR"
    "                WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
    "                  AND I.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO"
    "                  AND PR.CODIGO_MATERIAL = :MATERIAL)";

}  // namespace

// Offers the supplier's remittances that carry the material. The list and the check on exit share
// the condition in kRemessas, so a number picked here is one the exit accepts.
void TF_Nota_Entrada_Detalhe_Item_Novo::btnNotaRemessaClick(ui::Component*) {
  if (!MainTable || !Nota() || !btnNotaRemessa->Enabled()) return;
  if (edtNotaRemessa->CanFocus()) edtNotaRemessa->SetFocus();
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value numero = F_PesquisaGlobal2->Open(
      std::string("SELECT NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\"") + kRemessas +
          " ORDER BY NS.DATA_SAIDA, NS.NOTA_SAIDA",
      1, 1, 1, pgWordSearch,
      {{"FORNECEDOR", Valor(Nota(), "CODIGO_FORNECEDOR")}, {"MATERIAL", Valor(MainTable, "CODIGO_MATERIAL")}});
  if (numero.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("NOTA_REMESSA").SetValue(numero);
  edtNotaRemessa->Refresh();
  // Called by hand because the number was set in code; this is the step that turns it into the key
  // of the outgoing invoice.
  edtNotaRemessaExit(edtNotaRemessa);
}

// Translates the typed number into SEQUENCIAL_NOTA_SAIDA, the field that links the item to the
// remittance. An empty number removes the link.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaExit(ui::Component*) {
  if (!MainTable || !Nota() || !Editando()) return;
  db::DataSet& item = *MainTable;
  const std::string numero = Texto(&item, "NOTA_REMESSA");
  if (numero.empty()) {
    item.FieldByName("SEQUENCIAL_NOTA_SAIDA").Clear();
    return;
  }
  // A text that is no number finds no remittance.
  db::Value chave;
  // The text is converted before the query, so the number column is compared with a number. MIN
  // settles on one key if a number occurs more than once, and gives null when nothing matches.
  double valor = 0;
  if (db::TryStrToFloat(numero, valor))
    chave = Base().QueryValue(std::string("SELECT MIN(NS.SEQUENCIAL_NOTA_SAIDA)") + kRemessas +
                                  " AND NS.NOTA_SAIDA = :NUMERO",
                              {{"FORNECEDOR", Valor(Nota(), "CODIGO_FORNECEDOR")},
                               {"MATERIAL", Valor(&item, "CODIGO_MATERIAL")},
                               {"NUMERO", valor}});
  if (chave.IsNull()) {
    ui::MessageDlg("Atenção! Nota Remessa não localizada. Por favor verifique.", ui::mtInformation, ui::mbOK);
    // The link is cleared before the abort, so a key found for an earlier number cannot stay
    // beside the refused one.
    item.FieldByName("SEQUENCIAL_NOTA_SAIDA").Clear();
    ui::Abort();
  }
  item.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
}

// Compares the item's warehouse with the one of the receptions found for this invoice. It either
// returns true or shows the difference and aborts, so it never returns false. An item without a
// material has nothing to compare and passes.
bool TF_Nota_Entrada_Detalhe_Item_Novo::ValidaNotaAlmoxarifado() {
  if (!MainTable || !Nota()) return true;
  db::DataSet& item = *MainTable;
  if (Num(&item, "CODIGO_MATERIAL") == 0) return true;
  Q_ValidaNotaAlmoxarifado.Close();
  Q_ValidaNotaAlmoxarifado.ParamByName("CODIGO_EMPRESA").SetValue(Valor(Nota(), "CODIGO_EMPRESA"));
  Q_ValidaNotaAlmoxarifado.ParamByName("ENTIDADE").SetValue(Valor(Nota(), "CODIGO_FORNECEDOR"));
  Q_ValidaNotaAlmoxarifado.ParamByName("NOTA_ENTRADA").SetValue(Valor(Nota(), "NOTA_ENTRADA"));
  Q_ValidaNotaAlmoxarifado.ParamByName("SERIE").SetValue(Valor(Nota(), "SERIE"));
  Q_ValidaNotaAlmoxarifado.Open();
  // Every reception of the item's material is compared, not only the first row.
  for (Q_ValidaNotaAlmoxarifado.First(); !Q_ValidaNotaAlmoxarifado.Eof(); Q_ValidaNotaAlmoxarifado.Next()) {
    const db::DataSet* r = &Q_ValidaNotaAlmoxarifado;
    // The query brings rows for all materials of the invoice; those of other materials are passed
    // over, then those whose warehouse agrees. What is left is a difference.
    if (Num(r, "CODIGO_MATERIAL") != Num(&item, "CODIGO_MATERIAL")) continue;
    if (Num(r, "ALMOXARIFADO_RECEPCAO") == Num(&item, "CODIGO_ALMOXARIFADO")) continue;
    // The date is put in the message through the field's own format, and left empty when it is
    // null.
    const db::Field& emissao = Q_ValidaNotaAlmoxarifado.FieldByName("DATA_EMISSAO");
    ui::MessageDlg("O Almoxarifado: " + DBEdit11->Text() + " - " + Texto(&item, "NOME_ALMOXARIFADO") +
                       " está Divergente do Almoxarifado " + Texto(r, "ALMOXARIFADO_RECEPCAO") + " - " +
                       Texto(r, "NOME_ALMOXARIFADO") + " Informado nos Itens da Nota: " + Texto(r, "NOTA_ENTRADA") +
                       " Série: " + Texto(r, "SERIE") + " Emitida Dia: " +
                       (emissao.IsNull() ? std::string() : emissao.FormatValue(emissao.Value())) +
                       " Por Favor, Verifique o Almoxarifado!",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  return true;
}

// A CFOP starting with 2 (another state) or 3 (abroad) shows the page: "2102" does, "1102" does
// not. A freight document whose differential is to be calculated shows it with any CFOP.
// V_CteDifal must have been set, which FormShowItem does at its start.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaAbaDifal() {
  const std::string cfop = Texto(MainTable, "CODIGO_NATUREZA_OPERACAO");
  const bool difal = (!cfop.empty() && (cfop[0] == '2' || cfop[0] == '3')) || V_CteDifal;
  tbDifal->SetEnabled(difal);
  tbDifal->SetTabVisible(difal);
}

// Model 57 is the electronic freight document (CT-e); other models are answered without asking the
// database. For it the package function decides, and a value above 0 means yes.
bool TF_Nota_Entrada_Detalhe_Item_Novo::NotaCTeCalculaDifal() {
  if (Texto(Nota(), "CODIGO_MODELO_DOCUMENTO") != "57") return false;
  return Base()
             .QueryValue("SELECT TALVO_MAT.PKG_ITEM_ENTRADA.CALCULA_DIFAL_CTE(:SEQUENCIAL_NOTA_ENTRADA) CALCULA"
                         " FROM TALVO.DUAL",
                         {{"SEQUENCIAL_NOTA_ENTRADA", Valor(Nota(), "SEQUENCIAL_NOTA_ENTRADA")}})
             .AsFloat() > 0;
}

// Lays the panels side by side from the right edge of the product panel, at 470. With the
// remittance panel, of width 130, the manufacturer starts at 600 and direct application at 750;
// without it they close up to 470 and 620. The positions are computed afresh, so repeated calls do
// not drift.
void TF_Nota_Entrada_Detalhe_Item_Novo::PosicionaPainelNotaRemessa() {
  const bool remessa = Cabecalho && Cabecalho->vRealizaApontamentoRetornoNotaRemessa == 1;
  pnlNotaSaida->SetVisible(remessa);
  int x = pnlCodigoProduto->Left() + pnlCodigoProduto->Width();
  if (remessa) {
    pnlNotaSaida->SetLeft(x);
    x += pnlNotaSaida->Width();
  }
  pnlFabricante->SetLeft(x);
  pnlAplicacaoDireta->SetLeft(x + pnlFabricante->Width());
}

// Brings the direct application box in line with the kind of material. A product (P) may not have
// it: the tick is removed and the method aborts. A material (M) outside an approved order takes
// its own registered setting. Other types are left as they are, and so is a row whose material is
// not found.
void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaAplicacaoDireta() {
  if (!MainTable) return;
  auto st = Base().Prepare(
      "SELECT /*PRG #1757*/ NVL(APLICACAO_DIRETA, 0) APLICACAO_DIRETA, TIPO_MATERIAL FROM TALVO_MAT.Material"
      " WHERE codigo_material = :cod_material");
  st.BindAll({{"cod_material", Num(MainTable, "CODIGO_MATERIAL")}});
  if (!st.Step()) return;
  const std::string tipo = st.Column(1).IsNull() ? "" : st.Column(1).AsString();
  if (tipo == "P" && cbTipoAplicacao->Checked()) {
    ui::MessageDlg(
        "ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata de um produto e Aplicação Direta "
        "somente é permitido para Material e Serviço. Por favor verifique.",
        ui::mtError, ui::mbOK);
    // The tick is taken off before the abort, so the refused choice does not remain on the row.
    if (Editando()) MainTable->FieldByName("APLICACAO_DIRETA").SetAsFloat(0);
    cbTipoAplicacao->Refresh();
    ui::Abort();
  }
  if (tipo == "M" && Editando() &&
      !MaterialEmOrdemCompraAprovada(Num(MainTable, "CODIGO_MATERIAL"), Num(Nota(), "SEQUENCIAL_NOTA_ENTRADA"))) {
    // A material registered for direct application is ticked and the box locked. One that is not
    // leaves the box open and its present tick untouched, so the clerk can still choose.
    if (st.Column(0).AsFloat() == 1) {
      MainTable->FieldByName("APLICACAO_DIRETA").SetAsFloat(1);
      cbTipoAplicacao->Refresh();
      cbTipoAplicacao->SetEnabled(false);
    } else {
      cbTipoAplicacao->SetEnabled(true);
    }
  }
}

// The query selects a constant, so a value that is not null means that an approved order delivered
// with this invoice has the material. Orders are matched by number and year together, as one
// without the other does not identify them.
bool TF_Nota_Entrada_Detalhe_Item_Novo::MaterialEmOrdemCompraAprovada(double material, double notaEntrada) {
  return !Base()
              .QueryValue("SELECT /*PRG #1757*/ 1 EXISTE FROM TALVO_MAT.V_ORDEM_COMPRA_ENTREGUE OCE, TALVO_MAT.ITEM_COMPRA IC"
                          " WHERE OCE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
                          "   AND IC.NUMERO_ORDEM_COMPRA = OCE.NUMERO_ORDEM_COMPRA"
                          "   AND IC.ANO_ORDEM_COMPRA = OCE.ANO_ORDEM_COMPRA"
                          "   AND IC.CODIGO_MATERIAL = :CODIGO_MATERIAL"
                          "   AND IC.APROVADO = 1",
                          {{"SEQUENCIAL_NOTA_ENTRADA", notaEntrada}, {"CODIGO_MATERIAL", material}})
              .IsNull();
}

// Opens or closes the inputs of the book observation. Closing also zeroes its values and clears
// the CST, so nothing hidden is printed; opening writes no field. On a row not being edited, just
// the controls change.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaObservacaoIcms(bool habilita) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBEditObsAliq, DBEditCSTOBS, DBEditObsAliqRed,
                                                            DBEditObsBase, DBEditObsValor, b_cst_obsicms})
    Habilita(c, habilita);
  if (habilita || !Editando()) return;
  for (const char* c : {"IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_VALOR_ICMS", "IMPRIME_OBS_BASE_CALCULO_ICMS",
                        "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_LIVROS"})
    MainTable->FieldByName(c).SetAsFloat(0);
  MainTable->FieldByName("IMPRIME_OBS_CST_ICMS_NOTA").Clear();
}

// Decides whether the ICMS relief can be typed. Where occurrence reports are in use, it takes a
// relief reason on the item or a company that requires the fiscal benefit; elsewhere it takes the
// category's special regime. The value itself opens by its own release box, not by the rate.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaDesoneracao(double regimeEspecial) {
  bool aliquota = regimeEspecial == 1;
  if (Cabecalho && Cabecalho->solicita_boletim_ocorrencia == 1) {
    const bool exige = ExigeBeneficioFiscalIcms(Num(Nota(), "CODIGO_EMPRESA")) == 1;
    aliquota = !Texto(MainTable, "MOTIVO_DESONERACAO_ICMS").empty() || exige;
  }
  Habilita(Edt_AliquotaDesoneracao, aliquota);
  chkLiberadaValorDesoneracao->SetEnabled(aliquota);
  Habilita(Edt_ValorDesoneracao, chkLiberadaValorDesoneracao->Checked());
  // With no reason, no special regime and no occurrence reports, leftover relief is zeroed. The
  // test for a value other than 0 keeps an untouched row from being marked as changed just by
  // opening it.
  if (Cabecalho && Cabecalho->solicita_boletim_ocorrencia == 0 && Texto(MainTable, "MOTIVO_DESONERACAO_ICMS").empty() &&
      regimeEspecial == 0 && Editando())
    for (const char* c : {"ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO", "LIBERA_VALOR_DESONERACAO"})
      if (Num(MainTable, c) != 0) MainTable->FieldByName(c).SetAsFloat(0);
}

// Opens the ICMS shown on the document when the invoice is not closed and the situation's tax type
// is known and other than 1. FormShowItem passes -1 for an item without a situation, which fails
// the first comparison. Read-only and enabled are set together, so neither is left over from an
// earlier item.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaIcmsDestacadoNfe(int tipoTributacao) {
  const bool habilita = !Fechada(Situacao()) && tipoTributacao >= 0 && tipoTributacao != 1;
  Edt_ValorIcmsDestacadoNfe->SetEnabled(habilita);
  Edt_ValorIcmsDestacadoNfe->SetReadOnly(!habilita);
  Edt_ValorIcmsDestacadoNfe->SetColor(habilita ? kJanela : kMenu);
}

// Sets the DIFAL credit as the company's parameter says. The MAX inside NVL gives 0 for a company
// without a parameter row, which counts as not marking.
void TF_Nota_Entrada_Detalhe_Item_Novo::MarcaDiferencialAliquota() {
  if (Fechada(Situacao()) || !Editando()) return;
  const bool marca =
      Base().QueryValue("SELECT NVL(MAX(NVL(MARCAR_AUTO_NOTA_ENTRADA_DIFAL, 0)), 0) FROM TALVO_MAT.PARAMETRO_MATERIAIS"
                        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
                        {{"CODIGO_EMPRESA", Num(Nota(), "CODIGO_EMPRESA")}})
          .AsFloat() > 0;
  // Both are needed, the parameter and a rate above 0. In any other case the result is 0, so a
  // credit already ticked is removed as well. A rate of 6 with the parameter on gives 1; with the
  // rate back at 0 it gives 0.
  const double credita = marca && Num(MainTable, "DIFERENCIAL_ALIQUOTA") > 0 ? 1 : 0;
  if (Num(MainTable, "CREDITA_DIFERENCIAL_ALIQUOTA") != credita) {
    // As a click of "DIF (+)": the average cost follows.
    MainTable->FieldByName("CREDITA_DIFERENCIAL_ALIQUOTA").SetAsFloat(credita);
    AtualizaValorUnitario(*MainTable);
    DBEdit10->Refresh();
  }
  cbxDifAliquota->Refresh();
}

namespace {

// The fields that LimpaCamposTributacao empties, descriptions included, so that no name stays
// beside a cleared code. Amounts and bases are not in the list and keep their values.
const char* const kCamposTributacao[] = {
    "CODIGO_NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA",
    "DESCRICAO_SITUACAO_TRIBUTARIA", "ICMS", "REDUCAO_ICMS", "ICMS_DIFERIDO", "DIFERENCIAL_ALIQUOTA",
    "ALIQUOTA_ICMS_INTERNO", "ALIQUOTA_REDUCAO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_ESTADO_ORIGEM",
    "FORMATO_ICMS_ST_RETIDO", "SITUACAO_TRIBUTARIA_IPI", "DESCRICAO_SITUACAO_IPI", "IPI", "CODIGO_BASE_CREDITO",
    "CODIGO_TIPO_CREDITO", "SITUACAO_TRIBUTARIA_PIS", "DESCRICAO_SITUACAO_PIS_COFINS", "ALIQUOTA_PERCENTUAL_PIS",
    "ALIQUOTA_PERCENTUAL_COFINS", "CREDITO_PRESUMIDO_PIS_COFINS"};

}  // namespace

// Empties the classification and then locks its inputs. FindField passes over a name the dataset
// does not have. On a row not being edited the values stay and just the lock applies.
void TF_Nota_Entrada_Detalhe_Item_Novo::LimpaCamposTributacao() {
  if (Editando())
    for (const char* c : kCamposTributacao)
      if (db::Field* f = MainTable->FindField(c)) f->Clear();
  BloqueiaCamposTributacao();
}

// Closes the classification inputs with their lookup buttons and the credit boxes. It only locks:
// to open them again, the next item relies on the panels being enabled as a whole in FormShowItem.
void TF_Nota_Entrada_Detalhe_Item_Novo::BloqueiaCamposTributacao() {
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           DBEdit18, b_cfop, DBEdit20, b_STributaria, DBEdit4, DBEdit16, edtIcmsDiferido, DBEdit45, DBEdit37,
           DbEdtAliquotaRedAproveitamentoICMSST, DbEdtAliquotaAproveitamentoICMSST, Edt_AliquotaEstadoOrigem,
           DBLCBFormatoICMSST, DBEdit38, SpeedButton11, DBEdit5, DBEdit49, DBEdit50, b_base_credito, b_tipo_credito,
           DBEdit51, b_sit_pis_cofins, DBEdit53, DBEdit54, DBEdit55, cbIcms, cbIpi, cbPis, cbCofins, CBICMSST,
           cbxDifAliquota})
    c->SetEnabled(false);
  CorCamposTributacao(kFaceBotao);
}

// Colours the edits alone; the buttons, boxes and the format list of the lock above have no place
// here, while the IPI description is coloured along with its code.
void TF_Nota_Entrada_Detalhe_Item_Novo::CorCamposTributacao(const QColor& cor) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           DBEdit18, DBEdit20, DBEdit4, DBEdit16, edtIcmsDiferido, DBEdit45, DBEdit37,
           DbEdtAliquotaRedAproveitamentoICMSST, DbEdtAliquotaAproveitamentoICMSST, DBEdit38, DBEdit_DescSituacaoIpi,
           DBEdit5, DBEdit49, DBEdit50, DBEdit51, DBEdit53, DBEdit54, Edt_AliquotaEstadoOrigem})
    c->SetColor(cor);
}

// Decides whether the taxes come from the automatic rules and, if so, locks their inputs. Three
// cases keep typed taxes: a return category, rules switched off, and an invoice entered before the
// rules began. FormShowItem calls it after the exits of the situations, because these can open
// inputs that the lock has to close.
void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraImpostoEntradaAutomatico() {
  const bool devolucao =
      Base().QueryValue("SELECT /*PRG #1757*/ NVL(N.DEVOLUCAO, 0) FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA N"
                        " WHERE N.SEQUENCIAL_CATEGORIA_ENTRADA = :CODIGO_CATEGORIA",
                        {{"CODIGO_CATEGORIA", Valor(Nota(), "SEQUENCIAL_CATEGORIA_ENTRADA")}})
          .AsFloat() != 0;
  // Off until all conditions are met, as the early returns below leave flag and button as set here
  // and the previous item may have had them on.
  vImpostoEntradaAutomatico = false;
  btnVisualizaRegrasImpostos->SetVisible(false);
  if (devolucao) return;
  db::Database& base = DataModule_Library->Database1;
  if (!ImpostoEntradaAutomatico(base)) return;
  const db::Value inicio = InicioImpostoEntradaAutomatico(base);
  // Dates are compared as day numbers with the time of day cut off. With a start of 45292, an
  // entry at 45291.75 counts as 45291 and keeps its typed taxes, while 45292.40 counts as 45292
  // and falls under the rules on the very first day.
  vDataImpostoEntradaAutomatico = std::floor(inicio.AsFloat());
  // An invoice entered before the rules started keeps its typed taxes.
  if (std::floor(Num(Nota(), "DATA_ENTRADA")) < vDataImpostoEntradaAutomatico) return;
  // AplicaSituacoes reads this flag on its next call, so the DIFAL rates stay closed there as well
  // and are not reopened by a change of situation.
  vImpostoEntradaAutomatico = true;
  btnVisualizaRegrasImpostos->SetVisible(true);
  BloqueiaCamposTributacao();
}
