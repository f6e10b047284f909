// Company 1's stand-alone invoices for the Kalumbo family of the certificate
// and guide dialog, typed by hand and printed, each with its authorised NF-e
// (origin "A"), so the manager's NF-e page offers "Certificados" for them:
// 4340 for the Kalumbo certificate (thirteen cuts: two pages), 4341 for
// KalumboNorte, 4342 and 4343 for Dranvik (one certificate per invoice), 4344
// for Abrenta (eleven cuts under the brand "BOI FORTE"), 4345 for Marvosa and
// 4346 for the Kalumbo transit guide (sixteen lines of three products: two
// pages, by product code). Their clients are load list 2350's butcher in
// Cuiabá and supermarket in Sinop; the products are the frozen cuts of that
// load list.
#include <cmath>
#include <string>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {

const char* const kCortes[] = {"Acém bovino congelado",     "Alcatra bovina congelada",  "Capa de filé congelada",
                               "Contrafilé bovino congelado", "Coxão duro congelado",      "Coxão mole congelado",
                               "Cupim bovino congelado",    "Fraldinha congelada",       "Lagarto bovino congelado",
                               "Maminha congelada",         "Músculo bovino congelado",  "Paleta bovina congelada",
                               "Patinho bovino congelado",  "Peito bovino congelado",    "Picanha bovina congelada",
                               "Filé mignon congelado"};

struct NotaDemo {
  int64_t chave;
  int numero, cliente, linhas;
  const char* marca;
};

}  // namespace

void SeedCertificadosAvulsosKalumbo(db::Connection& c, const std::string& user) {
  const double emissao = Hoje(c) - 2;
  // The clients' towns with their municipality codes, which the NF-e of a client names.
  c.Execute("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) SELECT 92350, 'CUIABA', 'MT',"
            " 5103403 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.CIDADE WHERE UPPER(DESCRICAO) = 'CUIABA'"
            " AND UF = 'MT')");
  c.Execute("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) SELECT 92351, 'SINOP', 'MT',"
            " 5107909 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.CIDADE WHERE UPPER(DESCRICAO) = 'SINOP'"
            " AND UF = 'MT')");
  const NotaDemo notas[] = {{874340, 4340, 2350, 13, nullptr}, {874341, 4341, 2351, 3, nullptr},
                            {874342, 4342, 2350, 4, nullptr},  {874343, 4343, 2350, 2, nullptr},
                            {874344, 4344, 2351, 11, "BOI FORTE"}, {874345, 4345, 2351, 3, nullptr},
                            {874346, 4346, 2350, 16, nullptr}};
  // The load list's three frozen products, in turn (the guide sorts them by code).
  const char* const produtos[] = {"88352", "88350", "88351"};
  for (const NotaDemo& n : notas) {
    double peso = 0;
    int caixas = 0;
    for (int i = 0; i < n.linhas; ++i) {
      peso += 120.5 + 10 * i;
      caixas += 6 + i;
    }
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " SITUACAO, ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, TIPO_FRETE, CODIGO_NATUREZA_OPERACAO,"
                  " DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES,"
                  " ESPECIE_VOLUMES, MARCA, ID_NOTA_FISCAL, USUARIO_CRIACAO, DATA_CRIACAO)"
                  " VALUES (:k, 1, :n, '1', 'NF', 'I', 'M', :c, 1, 'C', '5101', :d, :d, ROUND(:p * 18.4, 2),"
                  " ROUND(:p * 18.4, 2), :p, :p, :v, 'CAIXAS', :m, :k, UPPER(:u), :d)",
                  {{"k", n.chave}, {"n", n.numero}, {"c", n.cliente}, {"d", emissao}, {"p", peso}, {"v", caixas},
                   {"m", n.marca ? db::Value(std::string(n.marca)) : db::Value()}, {"u", user}});
    for (int i = 0; i < n.linhas; ++i)
      c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
                    " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
                    " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, IPI, IPI_VALOR)"
                    " VALUES (:i, :k, :p, :d, 'KG', :q, :w, 18.4, ROUND(:w * 18.4, 2), '5101', '000', 12, 0, 0)",
                    {{"i", n.chave * 100 + i + 1}, {"k", n.chave},
                     // The guide's lines mix the three products; the certificates' are Costela's cuts.
                     {"p", std::string(n.numero == 4346 ? produtos[i % 3] : "88352")},
                     {"d", std::string(kCortes[i])}, {"q", 6 + i}, {"w", 120.5 + 10 * i}});
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA,"
                  " SEQUENCIAL_NOTA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO,"
                  " DATA_EMISSAO, VALOR_TOTAL, TIPO_DOCUMENTO, ORIGEM, NOME_DEST, ID_ENTIDADE_DEST, PROTOCOLO,"
                  " DATA_AUTORIZACAO, USUARIO_CRIACAO, DATA_CRIACAO)"
                  " SELECT :k, 1, :k, :k, :n, '1', '55', 'A', 1, :d, NS.VALOR_TOTAL, 1, 'A', CL.RAZAO_SOCIAL,"
                  " CL.CODIGO_CLIENTE, :protocolo, :d + 0.4, UPPER(:u), :d FROM TALVO_MAT.NOTA_SAIDA NS"
                  " JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}, {"n", n.numero}, {"d", emissao}, {"u", user},
                   {"protocolo", "150260000" + std::to_string(n.chave)}});
  }
  SeedNFeAutoridade(c, "NF.SEQUENCIAL_NOTA_SAIDA BETWEEN 874340 AND 874346");
}

}  // namespace database::demo
