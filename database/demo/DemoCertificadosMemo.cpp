// The demo's orders for the memo-line certificates and transit guides
// (Abrenta, Abrenta Para, Marvosa, Lusterna, Bralmira, ZembraPomarelo): load
// list 32 of company 1, invoiced yesterday on truck RTA3B21 under seal 000732.
// Order 2440 holds eleven products of its own (a second page on the ten-line
// forms) and a certificate observation of two lines' length; order 2441 holds
// three products and a short one. The installation's SIF numbers of the
// Lusterna (2468) and Bralmira (1357) plants are set for their guides.
#include <cmath>
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

// Sets up a load list with two orders, each with one invoice, and pairs every order item with an
// invoice item of the same number. Apart from the configuration update, each insert checks for its
// own key first, so a second run adds no duplicates but also leaves existing rows as they are,
// even if values here have changed. Parents are written before the rows that refer to them. Client
// 9065, carrier 1 and category 1 are used without being inserted, so they must already exist.
void SeedCertificadosMemo(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  // There is no WHERE clause, so this relies on the configuration table holding a single row.
  // Running it again just writes the same values.
  c.Execute("UPDATE TALVO.CONFIG_TALVO SET SIF_LUSTERNA = '2468', SIF_BRALMIRA = '1357'");
  // The date is yesterday at 08:00, as a fraction of a day. The 8.0 matters: 8 / 24 in integers
  // would be 0 and give midnight.
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, PLACA_VEICULO, UF_PLACA, NUMERO_LACRE, "
                "USUARIO_INCLUSAO, DATA_INCLUSAO) "
                "SELECT 32, 1, :d, :d, 'F', 'Certificados e guias a imprimir', 1, 0, 'RTA3B21', 'MS', '000732', "
                "UPPER(:u), :d FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 32)",
                {{"d", hoje - 1 + 8.0 / 24}, {"u", user}});
  // Position decides the key: the first name becomes product 24001, the last 24011. Inserting a
  // name in the middle shifts the later ones.
  const char* produtos[] = {"Acém bovino resfriado",        "Alcatra bovina resfriada",  "Contrafilé bovino resfriado",
                            "Costela bovina congelada",     "Coxão duro bovino resfriado", "Coxão mole bovino resfriado",
                            "Fraldinha bovina congelada",   "Lagarto bovino resfriado",  "Maminha bovina resfriada",
                            "Músculo bovino congelado",     "Patinho bovino resfriado"};
  // The literal 11 has to match the number of names above and the largest item count below.
  for (int i = 0; i < 11; ++i)
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
                  "TIPO_UNIDADE_MEDIDA, ATIVO, COMESTIVEL) SELECT :s, :c, :d, 'KG', 'P', 1, 1 FROM DUAL "
                  "WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :s)",
                  {{"s", 24001 + i}, {"c", std::to_string(24001 + i)}, {"d", std::string(produtos[i])}});
  const struct {
    // Here itens is a count, not a list: an order takes the first so many products. The pedido and
    // nota keys are equal, while numero is the invoice number stored beside them.
    int pedido, nota, numero, itens, cliente;
    // Must not be null, since a std::string is built from it without a test.
    const char* observacao;
  } pedidos[] = {
      {2440, 2440, 4240, 11, 9065,
       "Produtos mantidos sob refrigeração entre 0 e 4 graus desde o abate; carga lacrada na expedição e "
       "conferida pela inspeção federal antes da saída do estabelecimento."},
      {2441, 2441, 4241, 3, 9065, "Entregar na doca 3."},
  };
  int ordem = 0;
  for (const auto& p : pedidos) {
    // The position is incremented while the parameters are built, whether or not the row is then
    // inserted, so 2440 keeps 1 and 2441 keeps 2 on a repeated run.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, OBSERVACAO_CERTIFICADO) "
                  "SELECT :s, 1, :s, :c, :d, 'F', 1, 32, :o, 1, :obs FROM DUAL "
                  "WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :s)",
                  {{"s", p.pedido}, {"c", p.cliente}, {"d", hoje - 2}, {"o", ++ordem},
                   {"obs", std::string(p.observacao)}});
    // The volumes are four per item, 44 and 12, and must change together with the 4 bound for each
    // invoice item below.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, TIPO_FRETE, SITUACAO, ORIGEM, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, "
                  "MARCA, USUARIO_CRIACAO, DATA_CRIACAO) "
                  "SELECT :s, 1, :n, '1', 'NF', :d, :d, :c, 32, :p, 1, 'C', 'I', 'A', :vol, 'CX', 'TALVO', UPPER(:u), :d "
                  "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :s)",
                  {{"s", p.nota}, {"n", p.numero}, {"d", hoje - 1}, {"c", p.cliente}, {"p", p.pedido},
                   {"vol", 4 * p.itens}, {"u", user}});
    for (int i = 1; i <= p.itens; ++i) {
      // Gives 244001 to 244011 and 244101 to 244103; the factor of 100 leaves room for 99 items
      // per order.
      const int item = p.pedido * 100 + i;
      // Makes each line's weight different within an order: 137.75 for the first item, 1342.75 for
      // the eleventh.
      const double peso = 120.5 * i + 17.25;
      // The order item's quantity is the weight itself, so item 1 is worth 137.75 * 25 = 3443.75.
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                    "QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) "
                    "SELECT :i, :p, :pr, :q, :q, 25, ROUND(:q * 25, 2), 1 FROM DUAL "
                    "WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :i)",
                    {{"i", item}, {"p", p.pedido}, {"pr", 24000 + i}, {"q", peso}});
      // Here the quantity is the four boxes and the weight has its own column. The total still
      // comes from the weight, so it agrees with the order item's.
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                    "SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, "
                    "TOTAL_ITEM) SELECT :i, :n, :pr, :i, 'P', :vol, :q, 25, ROUND(:q * 25, 2) FROM DUAL "
                    "WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = :i)",
                    {{"i", item}, {"n", p.nota}, {"pr", 24000 + i}, {"vol", 4}, {"q", peso}});
    }
  }
}

}  // namespace database::demo
