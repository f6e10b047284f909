#pragma once
// The rows the purchase benchmarks start from, the clerk "compras" logged in: company 1 of MS with
// the country of its configuration and its user's access.
#include "platform/db/Connection.h"

namespace compras_bench {

// Brazil as country 55 with the real as index 1 (the purchase-invoice benches).
inline void EmpresaComIndice(db::Connection& c) {
  c.CreateUser("compras", "pw");
  c.Login("compras", "pw");
  c.Execute("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA, CALCULO_FATURAMENTO) VALUES (55, 'METODO_A')");
  c.Execute("INSERT INTO TALVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO) VALUES (1, 55, 'Brasil')");
  c.Execute("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')");
  c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CODIGO_PAIS) VALUES"
            " (1, 'Frigorifico', '11222333000181', 'MS', 55)");
  c.Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
}

// Country 1058 and supplier 1 of MS (the XML import's benches).
inline void EmpresaComFornecedor(db::Connection& c) {
  c.CreateUser("compras", "pw");
  c.Login("compras", "pw");
  c.Execute("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA, CALCULO_FATURAMENTO) VALUES (1058, 'METODO_A')");
  c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CODIGO_PAIS) VALUES"
            " (1, 'Frigorifico', '11222333000181', 'MS', 1058)");
  c.Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES"
            " (1, 'Fornecedor', '04252011000110', 1)");
  c.Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF, SITUACAO)"
            " VALUES (1, 1, '04252011000110', 'Fornecedor', 'MS', 'A')");
}

}  // namespace compras_bench
