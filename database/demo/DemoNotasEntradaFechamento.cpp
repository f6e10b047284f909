// Purchase invoices of Embalagens Serra Azul (supplier 13262, category 13262 "Compra de embalagens")
// to close and reopen, each of adhesive tape (material 13300) bought on a purchase order of its own
// at 2,50: draft 6300 as ordered (closes 'F'), draft 6301 short of the order (closes 'V' with a
// warning), draft 6302 above the order's price (closes 'D' with an obligatory divergence); 6303,
// closed, entered on a day whose ICMS/IPI apuration is closed (reopening is refused); 6304, closed,
// whose payable title was already approved (its reopening looks at the approval only where the
// configuration's APROVACAO_PAGAMENTO is 1; the demo's is 0). Two drafts on no order: 6305, whose
// header (products 1 000,00) is the supplier's document while its items hold the stretch film twice
// (1 500,00, the header's freight and ICMS-ST the items' own); deleting the second film leaves items
// that agree and the invoice closes 'F'. 6306, typed 1 500,00 over items of 1 000,00, closes 'D'.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedNotasEntradaFechamento(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;
  const int ano = static_cast<int>(c.QueryValue("SELECT TO_NUMBER(TO_CHAR(SYSDATE, 'YYYY')) FROM DUAL").AsInteger());

  // Stocked in the packaging warehouse 1312.
  c.Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
            " CODIGO_UNIDADE_COMPRA, CODIGO_ALMOXARIFADO) VALUES (13300, 'Fita adesiva 45 mm', 'Fita adesiva 45 mm', 'M',"
            " 'UN', 'UN', 1312)");
  c.Execute("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1312, 13300, 1)");
  const struct {
    int seq, numero;
    const char* situacao;
    double entrada, quantidade, preco;
  } notas[] = {{133001, 6300, "A", hoje, 100, 2.5},       {133002, 6301, "A", hoje, 80, 2.5},
               {133003, 6302, "A", hoje, 100, 3},         {133004, 6303, "F", hoje - 40, 100, 2.5},
               {133005, 6304, "F", hoje, 100, 2.5}};
  for (const auto& n : notas) {
    const double total = n.quantidade * n.preco;
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM, CONFERIDA,"
        " DATA_EMISSAO, DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS,"
        " DESPESAS_ACESSORIAS, VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA,"
        " TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
        " VALUES (:s, 1, :n, '1', 'NF', :sit, 13262, 13262, '1', 'M', 'N', :d, :d, 1303, :t, :t, 0, 0, 0,"
        " 0, 0, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
        {{"s", n.seq}, {"n", n.numero}, {"sit", n.situacao}, {"t", total}, data("d", n.entrada), {"u", user}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
                  " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, QUANTIDADE_UND, QUANTIDADE_CONVERSAO,"
                  " CODIGO_UNIDADE_MEDIDA, UNIDADE_ENTRADA, VALOR_UNITARIO, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA,"
                  " VALOR_TOTAL) VALUES (:s, :s, 13300, 1312, :q, :q, :q, 'UN', 'UN', :p, :p, :t, :t)",
                  {{"s", n.seq}, {"q", n.quantidade}, {"p", n.preco}, {"t", total}});
    // Its purchase order: 100 tapes at 2,50, nothing received yet.
    c.ExecuteWith("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO,"
                  " SITUACAO, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, ENVIADA, APROVADO, CODIGO_INDICE,"
                  " VALOR_TOTAL, VALOR_IPI, VALOR_DESCONTOS, VALOR_ACRESCIMOS)"
                  " VALUES (:s, 1, 13262, :emissao, 'E', :ano, :s, :o, 1, 'S', 1, 250, 0, 0, 0)",
                  {{"s", n.seq}, data("emissao", n.entrada - 7), {"ano", ano}, {"o", "OC-" + std::to_string(n.seq)}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA,"
                  " CODIGO_MATERIAL, APROVADO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO,"
                  " VALOR_TOTAL) VALUES (:s, :s, :ano, 13300, 1, 'UN', 100, 0, 2.5, 250)",
                  {{"s", n.seq}, {"ano", ano}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA,"
                  " SEQUENCIAL_NOTA_ENTRADA) VALUES (:s, :s, :s)",
                  {{"s", n.seq}});
  }
  c.Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
            " CODIGO_UNIDADE_COMPRA, CODIGO_ALMOXARIFADO) VALUES (13301, 'Filme stretch 500 mm', 'Filme stretch 500 mm',"
            " 'M', 'UN', 'UN', 1312)");
  c.Execute("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1312, 13301, 1)");
  const struct {
    int seq, numero;
    double produtos, frete, st, total;
  } rascunhos[] = {{133006, 6305, 1000, 40, 36, 1076}, {133007, 6306, 1500, 0, 0, 1500}};
  for (const auto& n : rascunhos)
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM, CONFERIDA,"
        " DATA_EMISSAO, DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS,"
        " DESPESAS_ACESSORIAS, VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA,"
        " TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
        " VALUES (:s, 1, :n, '1', 'NF', 'A', 13262, 13262, '1', 'M', 'N', :d, :d, 1303, :p, :t, :f, 0, 0,"
        " 0, :st, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
        {{"s", n.seq}, {"n", n.numero}, {"p", n.produtos}, {"t", n.total}, {"f", n.frete}, {"st", n.st},
         data("d", hoje), {"u", user}});
  const struct {
    int seq, nota, material;
    double quantidade, preco, frete, st;
  } itens[] = {{133061, 133006, 13300, 200, 2.5, 20, 0},
               {133062, 133006, 13301, 10, 50, 10, 18},
               {133063, 133006, 13301, 10, 50, 10, 18},
               {133071, 133007, 13300, 240, 2.5, 0, 0},
               {133072, 133007, 13301, 8, 50, 0, 0}};
  for (const auto& i : itens)
    c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
                  " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, QUANTIDADE_UND, QUANTIDADE_CONVERSAO,"
                  " CODIGO_UNIDADE_MEDIDA, UNIDADE_ENTRADA, VALOR_UNITARIO, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA,"
                  " VALOR_TOTAL, VALOR_FRETE, BASE_CALCULO_ICMS_ST, VALOR_ICMS_ST, CODIGO_NATUREZA_OPERACAO)"
                  " VALUES (:s, :n, :m, 1312, :q, :q, :q, 'UN', 'UN', :p, :p, :t, :t, :f, :bst, :st, '1102')",
                  {{"s", i.seq}, {"n", i.nota}, {"m", i.material}, {"q", i.quantidade}, {"p", i.preco},
                   {"t", i.quantidade * i.preco}, {"f", i.frete}, {"bst", i.st > 0 ? db::Value(100.0) : db::Value()},
                   {"st", i.st}});
  // 6303's entry day lies in a closed ICMS/IPI apuration of company 1.
  c.ExecuteWith("INSERT INTO TALVO_FIS.APURACAO_ICMS (ID_APURACAO_ICMS, CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL,"
                " DATA_FECHAMENTO) VALUES (13300, 1, :d, :d, :f)",
                {data("d", hoje - 40), data("f", hoje - 30)});
  // 6304's title, approved by the finance department.
  c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO,"
                " CODIGO_FORNECEDOR, SEQUENCIAL_NOTA_ENTRADA, ORIGEM, VALOR, DATA_EMISSAO, DATA_VENCIMENTO,"
                " SITUACAO_APROVACAO) VALUES (133005, 1, '6304/1', 13262, 133005, 'M', 250, :d, :v, 'A')",
                {data("d", hoje), data("v", hoje + 28)});
}

}  // namespace database::demo
