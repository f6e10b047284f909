// Company 1's purchase orders for the purchase invoices' order links: the draft 6140 of Agropecuária
// Boa Vista (category 1312, which moves stock) with no order linked yet; the supplier's open orders
// OC-2026-041 (cartons and tape, the one the draft's lookup offers) and OC-2026-042 (already linked to
// the open draft 6141, so not offered); Sal Mineral Cerrado's open order OC-2026-043 (another supplier
// group); a cattle order of João Batista Ferreira's Fazenda Santa Luzia and a supply order of a
// freight trip at Agropecuária Boa Vista. The configuration generates an invoice's items from its
// orders (GERAR_ITEM_ENTRADA 1).
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedNotasEntradaOrdens(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;
  const int ano = static_cast<int>(c.QueryValue("SELECT TO_NUMBER(TO_CHAR(SYSDATE, 'YYYY')) FROM DUAL").AsInteger());

  c.Execute("UPDATE TALVO.CONFIG_TALVO SET GERAR_ITEM_ENTRADA = 1");
  c.Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
            " CODIGO_ALMOXARIFADO) VALUES (7141, 'FITA ADESIVA 48 MM', 'Fita adesiva 48 mm', 'M', 'UN', 1312),"
            " (7142, 'SAL MINERAL 30 KG', 'Sal mineral 30 kg', 'M', 'UN', 1312)");
  c.Execute("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1312, 7141, 1),"
            " (1312, 7142, 1)");

  // The drafts 6140 (no order yet) and 6141 (holding OC-2026-042), of the supplier, nothing typed.
  for (const auto& [seq, numero] : {std::pair{131401, 6140}, std::pair{131402, 6141}})
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM, CONFERIDA,"
        " DATA_EMISSAO, DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS,"
        " DESPESAS_ACESSORIAS, VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA,"
        " TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
        " VALUES (:s, 1, :n, '1', 'NF', 'A', 1312, 13001, '1', 'M', 'N', :emissao, :d, 1303, 0, 0, 0, 0, 0,"
        " 0, 0, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
        {{"s", seq}, {"n", numero}, data("emissao", hoje - 1), data("d", hoje), {"u", user}});

  // The orders, sent and approved, in reais, issued before the drafts, with their payment terms.
  const struct {
    int id, numero, fornecedor;
    const char* documento;
    double total, ipi;
  } ordens[] = {{131401, 41, 13001, "OC-2026-041", 1036, 16},
                {131402, 42, 13001, "OC-2026-042", 945, 0},
                {131403, 43, 13003, "OC-2026-043", 2400, 0}};
  for (const auto& o : ordens)
    c.ExecuteWith("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO,"
                  " SITUACAO, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, ENVIADA, APROVADO,"
                  " DATA_PREVISAO_ENTREGA, CODIGO_INDICE, VALOR_TOTAL, VALOR_IPI, VALOR_DESCONTOS, VALOR_ACRESCIMOS)"
                  " VALUES (:id, 1, :f, :emissao, 'E', :ano, :n, :doc, 1, 'S', :previsao, 1, :t, :ipi, 0, 0)",
                  {{"id", o.id}, {"f", o.fornecedor}, data("emissao", hoje - 8), {"ano", ano}, {"n", o.numero},
                   {"doc", o.documento}, data("previsao", hoje - 2), {"t", o.total}, {"ipi", o.ipi}});
  // OC-041: 200 cartons at 3.50 with 40.00 of freight, 50 rolls of tape at 6.40 with 16.00 of IPI (the
  // items' totals without it);
  // OC-042: 270 cartons at 3.50; OC-043: 80 sacks of salt at 30.00.
  const struct {
    int id, ordem, material;
    double quantidade, preco, frete, ipi, total;
  } itens[] = {{1314011, 41, 7101, 200, 3.5, 40, 0, 700},
               {1314012, 41, 7141, 50, 6.4, 0, 16, 320},
               {1314021, 42, 7101, 270, 3.5, 0, 0, 945},
               {1314031, 43, 7142, 80, 30, 0, 0, 2400}};
  for (const auto& i : itens)
    c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA,"
                  " CODIGO_MATERIAL, APROVADO, USUARIO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_RECEBIDA,"
                  " VALOR_UNITARIO, FRETE, VALOR_IPI, VALOR_ICMS_ST, DESCONTO_VALOR, ACRESCIMO_VALOR, VALOR_TOTAL)"
                  " VALUES (:id, :o, :ano, :m, 1, UPPER(:u), 'UN', :q, 0, :p, :fr, :ipi, 0, 0, 0, :t)",
                  {{"id", i.id}, {"o", i.ordem}, {"ano", ano}, {"m", i.material}, {"u", user}, {"q", i.quantidade},
                   {"p", i.preco}, {"fr", i.frete}, {"ipi", i.ipi}, {"t", i.total}});
  c.Execute("INSERT INTO TALVO_MAT.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (131401, '28 dias', 28),"
            " (131402, '35 dias', 35)");
  c.ExecuteWith("INSERT INTO TALVO_MAT.PAGAMENTO_COMPRA (ID_PAGAMENTO_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA,"
                " ID_FORMA_PAGAMENTO, PERCENTUAL) VALUES (131401, 41, :ano, 131401, 50), (131402, 41, :ano, 131402, 50),"
                " (131403, 42, :ano, 131401, 100), (131404, 43, :ano, 131402, 100)",
                {{"ano", ano}});
  c.Execute("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA,"
            " SEQUENCIAL_NOTA_ENTRADA) VALUES (131402, 131402, 131402)");

  // A cattle order of 48 head from Fazenda Santa Luzia, and a trip's fuel order at the supplier.
  c.ExecuteWith("INSERT INTO TALVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_ENTIDADE, ID_PROPRIEDADE_RURAL,"
                " DATA_EMISSAO, VALOR_TOTAL) VALUES (131401, 13005, 13005, :d, 152640)",
                {data("d", hoje - 4)});
  c.ExecuteWith("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, DATA_VIAGEM, SITUACAO, DATA_EMISSAO)"
                " VALUES (131401, 1, :d, 'A', :d)",
                {data("d", hoje - 3)});
  c.Execute("INSERT INTO TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO (CODIGO_ORDEM_ABASTECIMENTO, ID_CTE_VIAGEM, CODIGO_FORNECEDOR,"
            " COMPLETAR_TANQUE, QUANTIDADE) VALUES (131401, 131401, 13001, 0, 420)");
}

}  // namespace database::demo
